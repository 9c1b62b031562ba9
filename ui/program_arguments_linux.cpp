/*
 * Builds the argument list by decoding each argv entry as a local file name, program name first.
 */
#include "ui/program_arguments.h"

#include <QFile>

namespace quorrel {

QStringList programArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QFile::decodeName(argv[i]);
    }
    return arguments;
}

}  // namespace quorrel
