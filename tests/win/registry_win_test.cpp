/*
 * Checks WinRegistry::ReadString against values written into a scratch key under
 * HKEY_CURRENT_USER, and checks the IE version probe against the machine's own key. The fixture
 * deletes and recreates the key before each test and deletes it again after, so values from an
 * earlier or aborted run never show up. SetString and the raw RegSetValueExW calls write through
 * the Win32 API, and the adapter then reads through narrow strings. Each read reports whether the
 * key opened separately from whether text was found, so a missing key and a missing or non-string
 * value can be told apart.
 */
#include "base/registry_win.h"

#include <gtest/gtest.h>

#include "base/codepage_win.h"
#include "pageturn/ie_version.h"

namespace tovanel {
namespace {

// Relative to HKEY_CURRENT_USER; the same path is narrowed into key_path for the adapter.
constexpr wchar_t kTestKey[] = L"Software\\TovanelTests\\RegistryRead";

// A scratch key under the current user, removed again at the end.
struct RegistryReadTest : ::testing::Test {
  void SetUp() override {
    // Clears leftovers from a run that died before TearDown; the result is ignored because the key
    // is normally absent.
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &created, nullptr),
              ERROR_SUCCESS);
    // The fixture keeps the write handle for SetString and for the tests' own RegSetValueExW
    // calls.
    key.Reset(created);
  }
  void TearDown() override {
    // The handle is closed before the tree is deleted, so no open handle to the key remains.
    key.Reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey);
  }
  void SetString(const wchar_t* name, const std::wstring& value, DWORD type = REG_SZ) {
    // The byte count includes the terminating null: "9.0" would store (3 + 1) * 2 = 8 bytes. The
    // Bare test covers a value stored without it.
    ASSERT_EQ(RegSetValueExW(key.get(), name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                             DWORD((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
  UniqueHkey key;
  WinRegistry registry;
  const std::string key_path = Narrow(kTestKey);
};

TEST_F(RegistryReadTest, ReadsStringValues) {
  SetString(L"Version", L"8.0.7600.16385");
  // A non-ASCII value checks the wide-to-narrow conversion on reading.
  SetString(L"Label", L"下一页");
  SetString(L"Path", L"%TEMP%\\x", REG_EXPAND_SZ);
  auto read = [&](const char* name) {
    return registry.ReadString(Registry::Root::kCurrentUser, key_path, name);
  };
  EXPECT_TRUE(read("Version").key_opened);
  EXPECT_EQ(read("Version").value, "8.0.7600.16385");
  EXPECT_EQ(read("Label").value, "下一页");
  EXPECT_EQ(read("Path").value, "%TEMP%\\x");  // as stored, not expanded
}

TEST_F(RegistryReadTest, AbsentOrOtherValuesAreNoText) {
  DWORD number = 7;
  ASSERT_EQ(RegSetValueExW(key.get(), L"Number", 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&number), sizeof(number)),
            ERROR_SUCCESS);
  auto absent = registry.ReadString(Registry::Root::kCurrentUser, key_path, "Missing");
  EXPECT_TRUE(absent.key_opened);
  // An absent value gives no text, but key_opened stays true.
  EXPECT_FALSE(absent.value);
  auto dword = registry.ReadString(Registry::Root::kCurrentUser, key_path, "Number");
  EXPECT_TRUE(dword.key_opened);
  // A REG_DWORD value is treated like an absent one: no text, key still opened.
  EXPECT_FALSE(dword.value);
}

TEST_F(RegistryReadTest, AStringStoredWithoutTerminatorIsReadWhole) {
  const std::wstring text = L"9.0";
  ASSERT_EQ(RegSetValueExW(key.get(), L"Bare", 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(text.data()),
                           DWORD(text.size() * sizeof(wchar_t))),
            ERROR_SUCCESS);
  // Here "9.0" is stored as 6 bytes with no null, and all three characters must still come back.
  EXPECT_EQ(registry.ReadString(Registry::Root::kCurrentUser, key_path, "Bare").value, "9.0");
}

TEST_F(RegistryReadTest, AMissingKeyDoesNotOpen) {
  auto read = registry.ReadString(Registry::Root::kCurrentUser, key_path + "\\Nowhere", "Version");
  EXPECT_FALSE(read.key_opened);
  EXPECT_FALSE(read.value);
  // A missing HKLM path gives an empty handle, which tests false.
  EXPECT_FALSE(OpenKeyForReading(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TovanelTests\\Nowhere"));
}

// Through the adapter, the probe finds the version the machine's own key holds (read here with
// the plain Win32 call), not one of its fallbacks: every Windows and Wine prefix has the key.
TEST(IeVersionProbeOnTheSystem, GivesTheMajorVersionOfTheInstalledKey) {
  wchar_t text[128] = {};
  DWORD size = sizeof text;
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Internet Explorer", L"Version",
                         RRF_RT_REG_SZ, nullptr, text, &size),
            ERROR_SUCCESS);
  const int expected = _wtoi(text);  // the digits before the first "."
  // Zero means the text had no leading digits, which would make the comparison meaningless.
  ASSERT_GT(expected, 0) << Narrow(text);
  WinRegistry registry;
  EXPECT_EQ(pageturn::ProbeIeMajorVersion(registry), expected) << Narrow(text);
  // Stores the version in the test's output so a run shows which engine it met.
  RecordProperty("ie_major_version", expected);
}

}  // namespace
}  // namespace tovanel
