/*
 * Keeps the process-wide host pointer; it never deletes the host.
 */
#include "framework/lib/ProgramHost.h"

namespace {
ProgramHost *g_host = nullptr;
}

ProgramHost *ProgramHost::instance()
{
    return g_host;
}

void ProgramHost::setInstance(ProgramHost *host)
{
    g_host = host;
}
