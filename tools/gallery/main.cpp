#include "gallery/gallery.h"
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
    const QString folder = QApplication::arguments().value(1);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        out << "usage: vittaram-gallery FOLDER [SCENE-PREFIX]\n";
        return 2;
    }

    TestInstallation sample;
    fillSample(sample.context());

    bool sound = true;
    for (const auto& [name, scene] : Scene::all()) {
        if (!name.startsWith(QApplication::arguments().value(2)))
            continue;
        QStringList faults;
        try {
            Gallery gallery(folder, name, sample.folder());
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
