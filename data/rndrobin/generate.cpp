// Writes the round-robin schedule file the program ships: run by the build into the program
// directory, so the file always matches the tables of this source.
#include "rounds/rrschedule.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: rndrobin_generate FILE\n");
        return 2;
    }
    try {
        rrschedule::write(QFile::decodeName(argv[1]));
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
