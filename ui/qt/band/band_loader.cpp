#include "ui/qt/band/band_loader.h"

#include "ui/qt/band/browser_band.h"
#include "ui/qt/band/chromium_flags.h"
#include "ui/qt/band/fallback_band.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace lz::ui::qt::band {

QString libraryFileName() { return QStringLiteral(LANZHOU_BAND_FILE_NAME); }

QStringList defaultLibraryDirectories() {
    const QString here = QCoreApplication::applicationDirPath();
    QStringList directories{
        here,
        QDir::cleanPath(here + QStringLiteral("/" LANZHOU_BAND_RELATIVE_DIR)),
        QStringLiteral(LANZHOU_BAND_INSTALL_DIR),
    };
    directories.removeDuplicates();
    return directories;
}

Factory loadFactory(const QStringList& directories) {
    const QString fileName = libraryFileName();
    if (fileName.isEmpty()) return nullptr;
    for (const QString& directory : directories) {
        const QString path = QDir(directory).filePath(fileName);
        if (!QFileInfo(path).isFile()) continue;
        // The flags must be in place before the library's first WebEngine object.
        prepareChromiumEnvironment();
        QLibrary library(path);
        if (auto factory = reinterpret_cast<Factory>(library.resolve(kFactorySymbol))) {
            return factory;
        }
        // A file that is no usable band library: unload it and look further.
        library.unload();
    }
    return nullptr;
}

}  // namespace lz::ui::qt::band

namespace lz::ui::qt {

QWidget* createBrowserBand(QWidget* parent, const QString& address) {
    // Looked up once: the library is either there for the whole run or not.
    static const band::Factory factory = band::loadFactory(band::defaultLibraryDirectories());
    if (factory) return factory(parent, address);
    return band::createFallbackBand(parent, address);
}

}  // namespace lz::ui::qt
