// Paths past Windows' 260 characters: the extended form that Windows takes
// literally, made only for long absolute paths, exactly as Windows would
// read the path otherwise.

#include "filesystem/long_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace korvat::files {
namespace {

// A folder name that makes a path long: 20 levels of 15 characters.
std::wstring Deep(wchar_t separator) {
    std::wstring deep;
    for (int i = 0; i < 20; ++i)
        deep += std::wstring(L"перевод-") + wchar_t(L'a' + i) + L"-папка" + separator;
    return deep;
}

TEST(LongPaths, LongAbsolutePathsTakeTheExtendedForm) {
    const std::wstring deep = Deep(L'\\');
    ASSERT_GE(deep.size() + 20, kLongPathFrom + 20);
    struct Case {
        std::wstring path;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"C:\\" + deep + L"american.gxt", L"\\\\?\\C:\\" + deep + L"american.gxt"},
        // What Windows does before the call, the extended form needs done.
        {L"d:/" + Deep(L'/') + L"a.gxt", L"\\\\?\\d:\\" + deep + L"a.gxt"},
        {L"C:\\" + deep + L".\\x\\..\\\\a.gxt.~korvat1", L"\\\\?\\C:\\" + deep + L"a.gxt.~korvat1"},
        {L"C:\\" + deep, L"\\\\?\\C:\\" + deep},
        {L"\\\\server\\share\\" + deep + L"a.gxt",
         L"\\\\?\\UNC\\server\\share\\" + deep + L"a.gxt"},
        {L"//server/share/" + Deep(L'/') + L"a.gxt",
         L"\\\\?\\UNC\\server\\share\\" + deep + L"a.gxt"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtendedLengthPath(c.path), c.expected);
}

TEST(LongPaths, OtherPathsAreLeftAsTheyAre) {
    const std::wstring deep = Deep(L'\\');
    const std::wstring unchanged[] = {
        L"C:\\games\\american.gxt",                       // short
        std::wstring(kLongPathFrom - 4, L'x') + L".gxt",  // relative
        L"\\" + deep + L"a.gxt",                          // on the current drive
        L"C:" + deep + L"a.gxt",                          // relative to a drive's folder
        L"\\\\?\\C:\\" + deep + L"a.gxt",                 // already extended
        L"\\\\.\\pipe\\" + deep,                          // a device
        L"",
    };
    for (const std::wstring& path : unchanged) EXPECT_EQ(ExtendedLengthPath(path), path);
    // Exactly at the limit: the first length given in the extended form.
    const std::wstring atLimit = L"C:\\" + std::wstring(kLongPathFrom - 3, L'y');
    EXPECT_EQ(ExtendedLengthPath(atLimit), L"\\\\?\\" + atLimit);
    EXPECT_EQ(ExtendedLengthPath(atLimit.substr(0, kLongPathFrom - 1)),
              atLimit.substr(0, kLongPathFrom - 1));
}

}  // namespace
}  // namespace korvat::files
