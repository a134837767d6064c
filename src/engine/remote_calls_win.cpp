#include "engine/remote_calls_win.h"

#include <objbase.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace tovanel::engine {

namespace {

thread_local bool t_on_com_thread = false;

using Clock = std::chrono::steady_clock;

// Waits for `done` until `deadline`, answering messages that other threads send to this
// thread's windows meanwhile (as COM's own wait does), so that they are not blocked by us.
// Posted messages, input and timers wait for the program's message loop: running them here
// would start a second page turn inside the first.
bool WaitAnsweringSentMessages(HANDLE done, Clock::time_point deadline) {
  for (;;) {
    auto now = Clock::now();
    DWORD ms = 0;
    if (deadline > now) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
      ms = DWORD(std::min<long long>(left, 0x7fffffff));
    }
    DWORD r = MsgWaitForMultipleObjectsEx(1, &done, ms, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
    if (r == WAIT_OBJECT_0) return true;
    if (r == WAIT_OBJECT_0 + 1) {
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
      continue;
    }
    if (r == WAIT_TIMEOUT && Clock::now() < deadline) continue;
    return WaitForSingleObject(done, 0) == WAIT_OBJECT_0;
  }
}

}  // namespace

// A thread in the multithreaded apartment running jobs in order. Shared by its owner and the
// thread itself, so that a retired worker can finish on its own.
struct RemoteCalls::Worker {
  UniqueHandle wake;  // auto-reset: a job was queued or the worker should stop
  UniqueHandle done;  // auto-reset: a job has finished
  UniqueHandle thread;
  std::mutex mutex;
  std::deque<std::function<void()>> jobs;
  bool stop = false;  // end once the queue is empty

  static std::shared_ptr<Worker> Start() {
    auto w = std::make_shared<Worker>();
    w->wake.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    w->done.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!w->wake || !w->done) return nullptr;
    auto* arg = new std::shared_ptr<Worker>(w);
    w->thread.Reset(CreateThread(nullptr, 0, &Main, arg, 0, nullptr));
    if (!w->thread) {
      delete arg;
      return nullptr;
    }
    return w;
  }

  void Post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
    }
    SetEvent(wake.get());
  }

  void Stop() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    SetEvent(wake.get());
  }

  static DWORD WINAPI Main(void* arg) {
    std::shared_ptr<Worker> self = std::move(*static_cast<std::shared_ptr<Worker>*>(arg));
    delete static_cast<std::shared_ptr<Worker>*>(arg);
    t_on_com_thread = true;
    HRESULT init = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (;;) {
      WaitForSingleObject(self->wake.get(), INFINITE);
      for (;;) {
        std::function<void()> job;
        {
          std::lock_guard lock(self->mutex);
          if (self->jobs.empty()) break;
          job = std::move(self->jobs.front());
          self->jobs.pop_front();
        }
        try {
          job();
        } catch (...) {
          // A job that throws only loses its result; the caller sees a failure.
        }
        job = nullptr;  // whatever the job held is released here, in the apartment
        SetEvent(self->done.get());
      }
      std::lock_guard lock(self->mutex);
      if (self->stop && self->jobs.empty()) break;
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return 0;
  }
};

void RemoteRelease::operator()(IUnknown* object) const {
  if (!object) return;
  if (RemoteCalls::OnComThread() || !calls)
    object->Release();
  else
    calls->Dispose(object);
}

RemoteCalls::RemoteCalls(Limits limits) : limits_(limits) {}

std::shared_ptr<RemoteCalls> RemoteCalls::Start(Limits limits) {
  std::shared_ptr<RemoteCalls> calls(new RemoteCalls(limits));
  calls->reaper_ = Worker::Start();
  calls->caller_ = Worker::Start();
  return calls;
}

RemoteCalls::~RemoteCalls() {
  FlushHeldBack();
  // The reaper goes last and is given time to give back what is queued: it keeps the
  // apartment, and with it every remote reference, alive until then.
  if (caller_) caller_->Stop();
  if (reaper_) reaper_->Stop();
  if (OnComThread()) return;  // the last reference went on a worker: it must not wait for itself
  if (caller_) WaitForSingleObject(caller_->thread.get(), DWORD(limits_.per_call.count()));
  if (reaper_) WaitForSingleObject(reaper_->thread.get(), DWORD(limits_.per_call.count()));
}

bool RemoteCalls::OnComThread() { return t_on_com_thread; }

bool RemoteCalls::ready() const { return reaper_ && caller_; }

int RemoteCalls::Unanswered() {
  std::erase_if(retired_, [](const UniqueHandle& thread) {
    return WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0;
  });
  return int(retired_.size());
}

bool RemoteCalls::Run(std::function<void()> job, std::chrono::milliseconds limit) {
  if (OnComThread()) {  // already in the apartment: nothing to bound from here
    try {
      job();
      return true;
    } catch (...) {
      return false;
    }
  }
  Clock::time_point deadline = Clock::now() + limit;
  if (deadline_) deadline = std::min(deadline, *deadline_);
  if (Clock::now() >= deadline) return false;
  if (Unanswered() >= limits_.max_unanswered) return false;
  if (!caller_) caller_ = Worker::Start();
  if (!caller_) return false;
  caller_->Post(std::move(job));
  if (WaitAnsweringSentMessages(caller_->done.get(), deadline)) return true;
  // Abandoned: the worker stays with the call until the other process answers, then ends.
  caller_->Stop();
  HANDLE copy = nullptr;
  DuplicateHandle(GetCurrentProcess(), caller_->thread.get(), GetCurrentProcess(), &copy, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  retired_.emplace_back(copy);
  caller_ = Worker::Start();
  return false;
}

bool RemoteCalls::WaitForReleases(std::chrono::milliseconds limit) {
  if (!reaper_ || OnComThread()) return false;
  FlushHeldBack();
  auto reached = std::make_shared<UniqueHandle>(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!*reached) return false;
  reaper_->Post([reached] { SetEvent(reached->get()); });
  return WaitAnsweringSentMessages(reached->get(), Clock::now() + limit);
}

std::size_t RemoteCalls::HeldBack() {
  std::lock_guard lock(held_back_mutex_);
  return held_back_.size();
}

void RemoteCalls::Dispose(IUnknown* object) {
  if (!reaper_) {
    object->Release();
    return;
  }
  if (deadline_) {
    std::lock_guard lock(held_back_mutex_);
    held_back_.push_back(object);
    return;
  }
  reaper_->Post([object] { object->Release(); });
}

void RemoteCalls::FlushHeldBack() {
  std::vector<IUnknown*> objects;
  {
    std::lock_guard lock(held_back_mutex_);
    objects.swap(held_back_);
  }
  if (objects.empty() || !reaper_) return;
  reaper_->Post([objects = std::move(objects)] {
    for (IUnknown* object : objects) object->Release();
  });
}

RemoteCalls::Budget::Budget(RemoteCalls& calls, std::chrono::milliseconds total)
    : calls_(calls), previous_(calls.deadline_) {
  Clock::time_point deadline = Clock::now() + total;
  if (previous_) deadline = std::min(deadline, *previous_);
  calls_.deadline_ = deadline;
}

RemoteCalls::Budget::~Budget() {
  calls_.deadline_ = previous_;
  if (!previous_) calls_.FlushHeldBack();
}

}  // namespace tovanel::engine
