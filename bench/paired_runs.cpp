// Times commands against each other in turn, A B C A B C …, so that a machine
// whose speed drifts between minutes moves all of them alike, and prints for
// each its median wall time and the median, over the rounds, of its time over
// the first command's. Each command writes its standard output to a fresh
// file (removed before each run, outside the timing), as a user's run does.
//
// Usage: paired_runs ROUNDS OUTPUT_FILE 'COMMAND A' 'COMMAND B' ...
// A command is split at blanks (no quoting); its input comes as arguments or
// through `<FILE` as its last word.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Command {
    std::string text;
    std::vector<std::string> words;
    std::string input;  // from `<FILE`, or empty
    std::vector<double> seconds;
};

Command Parse(const std::string& text) {
    Command command{text, {}, {}, {}};
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word.size() > 1 && word[0] == '<') {
            command.input = word.substr(1);
        } else {
            command.words.push_back(word);
        }
    }
    return command;
}

// Wall seconds of one run; exits on a command that fails.
double Run(const Command& command, const std::string& output) {
    unlink(output.c_str());
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, 1) < 0) _exit(126);
        if (!command.input.empty()) {
            const int in = open(command.input.c_str(), O_RDONLY);
            if (in < 0 || dup2(in, 0) < 0) _exit(126);
        }
        std::vector<char*> argv;
        for (const std::string& word : command.words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed (status %d): %s\n", status, command.text.c_str());
        std::exit(1);
    }
    return took.count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: paired_runs ROUNDS OUTPUT_FILE 'COMMAND A' 'COMMAND B' ...\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const std::string output = argv[2];
    std::vector<Command> commands;
    for (int i = 3; i < argc; ++i) commands.push_back(Parse(argv[i]));
    for (const Command& command : commands) Run(command, output);  // warm-up: caches, page cache
    for (int round = 0; round < rounds; ++round)
        for (Command& command : commands) command.seconds.push_back(Run(command, output));
    unlink(output.c_str());
    const std::vector<double>& first = commands.front().seconds;
    for (const Command& command : commands) {
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round) ratios.push_back(command.seconds[round] / first[round]);
        std::printf("%8.2f ms  %5.2fx  %s\n", Median(command.seconds) * 1e3, Median(ratios), command.text.c_str());
    }
    return 0;
}
