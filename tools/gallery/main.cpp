#include "gallery/gallery.h"
#include "gallery/odd_names.h"
#include "sample/sample.h"
#include "ui/style.h"

#include <QApplication>
#include <QTextStream>

using namespace vittaram;

int main(int argc, char** argv)
{
    useVirtualDisplay();
    QApplication application(argc, argv);
    applyStyle(application);

    QTextStream out(stdout);
    QStringList arguments = QApplication::arguments();
    const bool oddNames = arguments.removeOne("--odd-names");
    const QString folder = arguments.value(1);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        out << "usage: vittaram-gallery [--odd-names] FOLDER [SCENE-PREFIX]\n";
        return 2;
    }

    TestInstallation sample;
    fillSample(sample.context());
    if (oddNames)
        giveOddNames(sample.db());

    // The odd names are longer than a window need have room for.
    const auto output = oddNames ? Gallery::Output::SheetsOnly : Gallery::Output::PicturesAndSheets;

    bool sound = true;
    for (const auto& [name, scene] : Scene::all()) {
        if (!name.startsWith(arguments.value(2)))
            continue;
        QStringList faults;
        try {
            Gallery gallery(folder, name, sample.folder(), output);
            scene(gallery);
            faults = gallery.faults();
        } catch (const std::exception& error) {
            faults += error.what();
        }
        out << name << (faults.isEmpty() ? "" : "\n  FAULT ") << faults.join("\n  FAULT ") << Qt::endl;
        sound = sound && faults.isEmpty();
    }
    return sound ? 0 : 1;
}
