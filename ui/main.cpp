/*
 * Sets up allocation-failure handling first, then returns startProgram's exit status.
 */
#include "ui/allocation_failure.h"
#include "ui/program_lifecycle.h"

int main(int argc, char* argv[])
{
    quorrel::prepareForAllocationFailure();
    return quorrel::startProgram(argc, argv);
}
