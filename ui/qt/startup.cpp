/*
 * Prepares a process for showing the program's windows and finds the separate about program.
 * setUpLookAndTexts needs an existing application object, whereas sendWindowContentsInRequests
 * only sets an environment variable and has to run earlier. Nothing is kept here: the effects live
 * in the environment, the application and QFont's substitution table.
 */
#include "startup.h"

#include <set>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "chinese_face.h"
#include "gbk_text.h"
#include "ui/qt/band/band_loader.h"

namespace lz::ui::qt {

void sendWindowContentsInRequests() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

void useDefaultGuiFont() {
    QFont font = QApplication::font();
    // A pixel size replaces the point size, so the text no longer follows the screen's DPI.
    font.setPixelSize(12);
    QApplication::setFont(font);
}

void substituteMissingFaces(std::initializer_list<const WindowTemplate*> templates) {
    QString chinese;
    // Each face asked about once: the tables name the same two for many
    // controls, and each question goes to fontconfig.
    std::set<Text> asked;
    for (const WindowTemplate* tmpl : templates) {
        for (const ControlTemplate& control : tmpl->controls) {
            if (!control.font || !asked.insert(control.font->face).second) continue;
            const QString face = fromGbk(control.font->face);
            if (face.isEmpty() || QFontDatabase::hasFamily(face)) continue;
            // Looked up at the first missing face and reused for the rest; when there is none, no
            // later face could be mapped either.
            if (chinese.isEmpty()) chinese = installedChineseFace();
            if (chinese.isEmpty()) return;
            QFont::insertSubstitution(face, chinese);
        }
    }
}

bool useChineseQtTexts() {
    // Owned by the application, which keeps it installed for its whole life.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise the unused translator would live as long as the application.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void setUpLookAndTexts(std::initializer_list<const WindowTemplate*> templates) {
    useDefaultGuiFont();
    // The result is ignored: a missing catalogue does not stop the start.
    useChineseQtTexts();
    substituteMissingFaces(templates);
}

QString aboutWindowProgram() {
    for (const QString& directory : band::defaultLibraryDirectories()) {
        // The first directory with an executable regular file wins.
        const QFileInfo program(QDir(directory).filePath(QStringLiteral("lanzhou-about")));
        if (program.isFile() && program.isExecutable()) return program.absoluteFilePath();
    }
    return {};
}

}  // namespace lz::ui::qt
