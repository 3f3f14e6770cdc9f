/*
 * Forks and execs a program with its stdout and stderr redirected into two files of a temporary
 * folder, waits for it to end, then reads the files back. With files in place of pipes, a child
 * that prints a lot cannot block on a full pipe while the parent sits in the wait. The pointer
 * arrays handed to execve refer into string vectors, which must stay unchanged once the pointers
 * are taken.
 */
#include "tests/support/ProcessRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TestFiles.h"

namespace testing_support {

namespace {

std::string readAll(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = readBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

ProcessRun runProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& setEnv, const std::vector<std::string>& unsetEnv) {
  TempDir dir;
  const std::string outPath = (dir.path() / "out").string(), errPath = (dir.path() / "err").string();
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  // The environment is put together before the fork: the child may only make safe calls.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool dropped = false;
    for (const std::string& gone : unsetEnv) dropped = dropped || gone == name;
    // A name given in setEnv is dropped here and appended below, so with MODE=a inherited and
    // MODE=b set the program sees one MODE, b.
    for (const std::string& set : setEnv) dropped = dropped || set.substr(0, set.find('=')) == name;
    if (!dropped) environment.push_back(text);
  }
  environment.insert(environment.end(), setEnv.begin(), setEnv.end());
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    // Only calls that are safe between fork and exec from here on.
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit runs no destructors, so the child does not delete the TempDir the parent still needs.
    // 126 and 127 follow the shell's codes for a program that cannot be run or found.
    if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(126);
    execve(program.c_str(), pointers.data(), envp.data());
    _exit(127);
  }
  ProcessRun run;
  // A failed fork or wait shows as the default code -1, which no exit status can equal.
  if (child < 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return run;
  // SIGKILL is signal 9, so a program killed by it gives 137.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.maxResidentKb = usage.ru_maxrss;
  run.out = readAll(outPath);
  run.err = readAll(errPath);
  return run;
}

}  // namespace testing_support
