#pragma once

// Registers the stored procedures of every library of stored code with the procedure registry.
// The program calls it at start-up (app/main.cpp, and insa-seed, whose demo data runs stored
// code), the tests' main before any test; nothing registers itself, so a procedure that no
// register<Subsystem>Procedures() adds is not found ("identifier 'PR_...' must be declared").
// Calling it again changes nothing.
void registerProgramProcedures();
