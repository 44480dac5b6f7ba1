#include "exchange/reader/access_file.h"
#include "exchange/reader/reader_protocol.h"

#include <QCoreApplication>

#include <iostream>

using namespace vittaram;

// usage: vittaram-source-reader SOURCE COPY
// A program of its own, because libmdb can hang or crash on a damaged file. When it refuses the file, it ends
// with 1 and tells the reason.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "usage: vittaram-source-reader SOURCE COPY\n";
        return 2;
    }

    try {
        Database copy(arguments[2], {}, OpenMode::Create);
        // An unfinished copy is thrown away, so it need not survive a power cut.
        copy.runScript("PRAGMA synchronous = OFF");
        copyAccessFile(arguments[1], copy, [] { std::cout << progressMark << std::flush; });
        return 0;
    } catch (const DatabaseError& error) {
        tellRefusal(QString("cannot be read. ") + error.what());
    } catch (const Error& error) {
        tellRefusal(error.what());
    }
    return 1;
}
