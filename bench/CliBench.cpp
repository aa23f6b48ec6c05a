// The command-line companion's answer against the list refresh it is built on: each iteration
// starts `quorvex-cli stats --json` as a script would and waits for it.
#include "BenchJournal.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

// Runs the program with its output thrown away; false when it could not start or failed.
bool runQuiet(const std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (const std::string& w : words) {
        argv.push_back(const_cast<char*>(w.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The fastest of a few in-process refreshes with the money summary, as BM_RefreshBetList times
// one. They run in a child process, so the memory they leave with the allocator does not
// flatter the peaks the list benchmarks report later in this run.
double refreshSeconds(int bets)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return 0;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        auto ctx = OpenBenchJournal(bets);
        double best = 1e9;
        for (int i = 0; i < 5; ++i) {
            const auto start = std::chrono::steady_clock::now();
            RefreshBenchList(*ctx);
            best = std::min(best,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        const ssize_t written = write(pipeEnds[1], &best, sizeof best);
        _exit(written == sizeof best ? 0 : 1);
    }
    close(pipeEnds[1]);
    double best = 0;
    if (pid < 0 || read(pipeEnds[0], &best, sizeof best) != sizeof best) {
        best = 0;
    }
    close(pipeEnds[0]);
    if (pid > 0) {
        waitpid(pid, nullptr, 0);
    }
    return best;
}

void BM_CliStatsJson(benchmark::State& state)
{
    const int bets = static_cast<int>(state.range(0));
    const std::vector<std::string> words = {QUORVEX_CLI_PATH, "stats", "--json", "--db",
                                            BenchJournalPath(bets).toStdString()};
    BenchJournalPath(bets); // generated before the clock starts
    const double refresh = refreshSeconds(bets);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!runQuiet(words)) {
            state.SkipWithError("quorvex-cli stats failed");
            return;
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // How many in-process refreshes one answer of the program costs.
    if (refresh > 0) {
        state.counters["vs_refresh"] = total / static_cast<double>(state.iterations()) / refresh;
    }
}

} // namespace

BENCHMARK(BM_CliStatsJson)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
