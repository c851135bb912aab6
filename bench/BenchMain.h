#pragma once
// The benches are one program, insa_bench, which runs one bench a process, named by its first
// argument (`insa_bench pay_run`). Each bench file keeps its code in a namespace of its own and
// registers its entry point there, with the arguments after the name:
//
//     const insa::bench::Registration registration("pay_run", benchMain);

namespace insa::bench {

// A bench's entry point: its arguments, the first being the program's path, and its exit status.
using BenchEntry = int (*)(int argc, char **argv);

// Registers `entry` under `name` while the program starts. A name registered twice stops the
// program before any bench runs.
class Registration
{
public:
    Registration(const char *name, BenchEntry entry);
};

} // namespace insa::bench
