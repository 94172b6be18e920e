/*
 * Starts korvat-gxt as a child process and hands back its exit status with what it wrote to
 * standard output and standard error. RunCompanion gives Launch two files in a temporary folder,
 * and Launch, written once for Windows and once for POSIX, points the child's streams at them and
 * waits for it to end. The files are read after that wait, so they hold the whole output.
 * FolderEntries stands apart and lists a folder in a fixed order.
 */
#include "companion_runner.h"

#include <algorithm>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifndef KORVAT_GXT_PROGRAM
#error "KORVAT_GXT_PROGRAM must name the built korvat-gxt"
#endif

namespace korvat::testing {
namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

std::wstring Widen(const std::string& utf8) { return FromUtf8(utf8).wstring(); }

// Quoting by the rules CommandLineToArgvW undoes.
std::wstring QuoteArgument(const std::wstring& arg) {
    // Quotes are put round the argument in any case, so an empty one or one with spaces stays a
    // single argument.
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote, so they are held back until the next
        // character is known: a\"b becomes a\\\"b, while a\b stays as it is.
        if (c == L'"')
            quoted.append(backslashes * 2 + 1, L'\\');
        else
            quoted.append(backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

int Launch(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    // The child can use the two file handles only if they are inheritable.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    auto open = [&](const fs::path& p) {
        return CreateFileW(p.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE outHandle = open(out), errHandle = open(err);
    std::wstring commandLine = QuoteArgument(Widen(KORVAT_GXT_PROGRAM));
    for (const auto& a : args) commandLine += L" " + QuoteArgument(Widen(a));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outHandle;
    startup.hStdError = errHandle;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(outHandle);
    CloseHandle(errHandle);
    // Thrown after both handles are closed, so a failed start leaks neither.
    if (!started) throw std::runtime_error("cannot start " KORVAT_GXT_PROGRAM);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return static_cast<int>(code);
}

#else

int Launch(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    std::vector<std::string> argv{KORVAT_GXT_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // These point into argv's strings, so argv must not change from here to execv.
    for (auto& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A child that cannot set up its streams or start the program reports 126 or 127 as its
        // exit status; _exit keeps it from running the parent's exit handlers.
        if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) _exit(126);
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");
    // Death by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

#endif

}  // namespace

CompanionRun RunCompanion(const std::vector<std::string>& args) {
    TempFolder capture;
    CompanionRun run;
    run.ExitCode = Launch(args, capture.Path() / "out", capture.Path() / "err");
    run.Out = ReadFile(capture.Path() / "out");
    run.Err = ReadFile(capture.Path() / "err");
#ifdef _WIN32
    // The console streams are text mode there; compare lines as on Linux.
    for (std::string* s : {&run.Out, &run.Err}) {
        // A lone \r is kept; only one followed by \n is dropped.
        std::string lf;
        for (std::size_t i = 0; i < s->size(); ++i)
            if (!((*s)[i] == '\r' && i + 1 < s->size() && (*s)[i + 1] == '\n')) lf += (*s)[i];
        *s = lf;
    }
#endif
    return run;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(ToUtf8(entry.path().filename()));
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace korvat::testing
