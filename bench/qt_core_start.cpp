// A program that starts Qt Core and ends: the least time any program on Qt
// Core, such as quorrel-cli, takes to start. scripts/bench prints it beside
// quorrel-cli's start.
#include <QCoreApplication>

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    return 0;
}
