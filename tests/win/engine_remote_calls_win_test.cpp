#include "engine/remote_calls_win.h"

#include <windows.h>
#include <objbase.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace tovanel::engine {
namespace {

using std::chrono::milliseconds;

// A COM object that records the thread of its last Release and signals when it is gone.
class Recorder final : public IUnknown {
 public:
  explicit Recorder(HANDLE gone) : gone_(gone) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --refs_;
    if (left == 0) {
      last_release_thread = GetCurrentThreadId();
      SetEvent(gone_);
    }
    return left;
  }
  std::atomic<DWORD> last_release_thread{0};

 private:
  std::atomic<ULONG> refs_{1};
  HANDLE gone_;
};

// Work that waits until the test lets it go, standing in for a browser that does not answer.
// Its state is shared with the work, which may outlive the test that abandoned it.
class Gate {
 public:
  struct State {
    UniqueHandle open{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<int> passed{0};
  };
  ~Gate() { Open(); }
  void Open() { SetEvent(state_->open.get()); }
  int passed() const { return state_->passed; }
  auto Job() {
    return [state = state_] {
      WaitForSingleObject(state->open.get(), 30000);
      ++state->passed;
      return true;
    };
  }

 private:
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

TEST(RemoteCalls, RunsWorkInTheMultithreadedApartmentAndReturnsItsResult) {
  auto calls = RemoteCalls::Start();
  ASSERT_TRUE(calls->ready());
  auto answer = calls->Call([] {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    bool mta = SUCCEEDED(CoGetApartmentType(&type, &qualifier)) && type == APTTYPE_MTA;
    return std::make_pair(mta, GetCurrentThreadId());
  });
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->first);
  EXPECT_NE(answer->second, GetCurrentThreadId());
  EXPECT_FALSE(RemoteCalls::OnComThread());
}

TEST(RemoteCalls, WorkThatThrowsIsAFailure) {
  auto calls = RemoteCalls::Start();
  auto answer = calls->Call([]() -> int { throw std::runtime_error("remote error"); });
  EXPECT_FALSE(answer);
  EXPECT_EQ(calls->Call([] { return 7; }), 7);
}

TEST(RemoteCalls, AbandonsACallPastItsLimitAndTakesTheNextOnAFreshWorker) {
  auto calls = RemoteCalls::Start({milliseconds(200), 4});
  Gate gate;
  EXPECT_FALSE(calls->Call(gate.Job()));
  EXPECT_EQ(gate.passed(), 0) << "the call returned only after the work ended";
  EXPECT_EQ(calls->Unanswered(), 1);
  EXPECT_EQ(calls->Call([] { return 42; }), 42);  // not queued behind the stuck one
  gate.Open();
  for (int i = 0; i < 100 && calls->Unanswered() > 0; ++i) Sleep(20);
  EXPECT_EQ(calls->Unanswered(), 0);
  EXPECT_EQ(gate.passed(), 1);
}

TEST(RemoteCalls, ABudgetSharesOneDeadlineAmongItsCalls) {
  auto calls = RemoteCalls::Start({milliseconds(5000), 4});
  Gate gate;
  auto later_ran = std::make_shared<std::atomic<bool>>(false);
  {
    auto turn = calls->LimitTurn(milliseconds(200));
    EXPECT_FALSE(calls->Call(gate.Job()));  // cut at the budget, not at the 5 s per call
    EXPECT_EQ(gate.passed(), 0);
    EXPECT_FALSE(calls->Call([later_ran] { return *later_ran = true; }));
  }
  EXPECT_FALSE(*later_ran) << "a call after the deadline must not run at all";
  EXPECT_EQ(calls->Call([] { return 1; }), 1);  // the budget ended with its scope
}

TEST(RemoteCalls, RefusesCallsWhileTooManyAreUnanswered) {
  auto calls = RemoteCalls::Start({milliseconds(100), 2});
  Gate gate;
  EXPECT_FALSE(calls->Call(gate.Job()));
  EXPECT_FALSE(calls->Call(gate.Job()));
  auto ran = std::make_shared<std::atomic<bool>>(false);
  EXPECT_FALSE(calls->Call([ran] { return *ran = true; }));
  EXPECT_FALSE(*ran);
  gate.Open();
  for (int i = 0; i < 100 && calls->Unanswered() > 0; ++i) Sleep(20);
  EXPECT_EQ(calls->Call([] { return 3; }), 3);
}

TEST(RemoteCalls, ReferencesDroppedOnTheCallingThreadAreReleasedOnAComThread) {
  auto calls = RemoteCalls::Start();
  UniqueHandle gone(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  auto* recorder = new Recorder(gone.get());
  auto remote = calls->Call([&calls, recorder] {
    return calls->Adopt(ComPtr<IUnknown>::Adopt(recorder));
  });
  ASSERT_TRUE(remote && *remote);
  remote.reset();  // the last reference, dropped here on the test's own thread
  ASSERT_TRUE(calls->WaitForReleases(milliseconds(5000)));
  ASSERT_EQ(WaitForSingleObject(gone.get(), 0), WAIT_OBJECT_0);
  EXPECT_NE(recorder->last_release_thread, GetCurrentThreadId());
  EXPECT_NE(recorder->last_release_thread, 0u);
  delete recorder;
}

TEST(RemoteCalls, ReferencesDroppedDuringATurnAreGivenBackWhenItEnds) {
  auto calls = RemoteCalls::Start();
  UniqueHandle gone(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  auto* recorder = new Recorder(gone.get());
  {
    auto turn = calls->LimitTurn(milliseconds(5000));
    auto remote = calls->Call([&calls, recorder] {
      return calls->Adopt(ComPtr<IUnknown>::Adopt(recorder));
    });
    ASSERT_TRUE(remote && *remote);
    remote.reset();
    {
      auto inner = calls->LimitTurn(milliseconds(5000));
    }  // an inner budget's end is not the turn's end
    EXPECT_EQ(calls->Call([] { return 1; }), 1);
    // Held back, not on its way: nothing has to be waited for to see it is not given back.
    EXPECT_EQ(calls->HeldBack(), 1u);
    EXPECT_EQ(WaitForSingleObject(gone.get(), 0), WAIT_TIMEOUT) << "given back during the turn";
  }
  EXPECT_EQ(calls->HeldBack(), 0u);
  ASSERT_EQ(WaitForSingleObject(gone.get(), 5000), WAIT_OBJECT_0);
  EXPECT_NE(recorder->last_release_thread, GetCurrentThreadId());
  delete recorder;
}

TEST(RemoteCalls, TheWaitingThreadStillAnswersMessagesSentToItsWindows) {
  auto calls = RemoteCalls::Start({milliseconds(3000), 4});
  HWND window = CreateWindowExW(0, L"STATIC", L"waiting", 0, 0, 0, 10, 10, HWND_MESSAGE,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  Gate gate;
  std::atomic<bool> answered{false};
  std::thread other([&] {
    wchar_t text[32] = {};
    DWORD_PTR copied = 0;
    answered = SendMessageTimeoutW(window, WM_GETTEXT, 32, LPARAM(text), SMTO_BLOCK, 2000,
                                   &copied) != 0 &&
               std::wstring(text) == L"waiting";
    gate.Open();  // only an answered message lets the stuck work end
  });
  EXPECT_TRUE(calls->Call(gate.Job()));
  other.join();
  EXPECT_TRUE(answered);
  DestroyWindow(window);
}

}  // namespace
}  // namespace tovanel::engine
