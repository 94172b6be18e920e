#include "cli/console.h"

#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

#include "cli/console_text.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
// shellapi.h needs the types of windows.h before it.
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace korvat::cli {

#ifdef _WIN32

namespace {
std::string WideToUtf8(const wchar_t* text) {
    // With length -1 the size counts the terminator: "ab" gives 3. Hence 1 means empty text and 0
    // a failed conversion.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminator
    return utf8;
}
}  // namespace

std::vector<std::string> CommandLineUtf8(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    if (!wide) return args;
    for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

// A stream that writes to a console window through the wide-character
// console API, so Cyrillic shows whatever the console's code page and font.
class ConsoleBuffer final : public std::streambuf {
  public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) { setp(buffer_, buffer_ + kSize); }
    ~ConsoleBuffer() override {
        Flush();
        if (!pending_.empty()) Write(u"\uFFFD");  // a character cut short at the very end
    }
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

  protected:
    int_type overflow(int_type c) override {
        Flush();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        Flush();
        return 0;
    }

  private:
    void Flush() {
        pending_.append(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(buffer_, buffer_ + kSize);
        Write(TakeUtf16(pending_));
    }
    void Write(const std::u16string& text) {
        const auto* data = reinterpret_cast<const wchar_t*>(text.data());
        std::size_t done = 0;
        while (done < text.size()) {
            DWORD written = 0;
            const auto piece = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
            if (!WriteConsoleW(console_, data + done, piece, &written, nullptr) || written == 0)
                return;
            done += written;
        }
    }

    static constexpr std::ptrdiff_t kSize = 4096;
    HANDLE console_;
    char buffer_[kSize];
    std::string pending_;  // a character whose bytes are not all written yet
};

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// Standard output or error, when it is a console, goes through the wide API;
// redirected to a file or a pipe it stays UTF-8 bytes.
void UseWideConsole(DWORD which, std::ostream& stream) {
    const HANDLE handle = GetStdHandle(which);
    if (!IsConsole(handle)) return;
    static ConsoleBuffer* buffers[2] = {};
    ConsoleBuffer*& buffer = buffers[which == STD_OUTPUT_HANDLE ? 0 : 1];
    buffer = new ConsoleBuffer(handle);  // lives as long as the stream it serves
    stream.rdbuf(buffer);
}

void PrepareConsole() {
    SetConsoleOutputCP(CP_UTF8);
    UseWideConsole(STD_OUTPUT_HANDLE, std::cout);
    UseWideConsole(STD_ERROR_HANDLE, std::cerr);
}

bool StartedInOwnConsole() {
    // A console made for this program alone lists one process: it was started
    // from Explorer, not from a command prompt.
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1 && IsConsole(GetStdHandle(STD_INPUT_HANDLE)) &&
           IsConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

#else

std::vector<std::string> CommandLineUtf8(int argc, char** argv) {
    // With argc 0 there is no program name to skip, and the range stays empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PrepareConsole() {}

bool StartedInOwnConsole() { return false; }

bool StandardErrorIsTerminal() { return isatty(fileno(stderr)) != 0; }

#endif

void WaitForEnter(std::ostream& out) {
    out << "\nPress Enter to close this window." << std::flush;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
    }
}

}  // namespace korvat::cli
