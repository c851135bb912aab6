// The benches' program: `insa_bench <name> [arguments]` runs the bench registered under <name>
// with the remaining arguments, exactly as its own program ran it (the program's path stands
// first, named as that program was, so that Qt's application name stays the bench's);
// `insa_bench` alone lists the names. An unknown name is an error (status 2).
#include "bench/BenchMain.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace insa::bench {

namespace {

std::map<std::string, BenchEntry> &registry()
{
    static std::map<std::string, BenchEntry> benches;
    return benches;
}

} // namespace

Registration::Registration(const char *name, BenchEntry entry)
{
    if (!registry().emplace(name, entry).second) {
        std::fprintf(stderr, "insa_bench: two benches are registered as %s\n", name);
        std::abort();
    }
}

} // namespace insa::bench

int main(int argc, char **argv)
{
    const auto &benches = insa::bench::registry();
    if (argc < 2) {
        for (const auto &bench : benches)
            std::printf("%s\n", bench.first.c_str());
        return 0;
    }
    const auto bench = benches.find(argv[1]);
    if (bench == benches.end()) {
        std::fprintf(stderr, "insa_bench: no bench named %s (insa_bench alone lists them)\n", argv[1]);
        return 2;
    }
    // The bench's former program: insa_<name>_bench beside this one.
    std::string program = argv[0];
    const std::string::size_type slash = program.rfind('/');
    program = program.substr(0, slash == std::string::npos ? 0 : slash + 1) + "insa_" + bench->first + "_bench";
    std::vector<char *> arguments { program.data() };
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return bench->second(argc - 1, arguments.data());
}
