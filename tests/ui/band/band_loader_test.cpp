// Finding the band library, and the panel shown when it cannot be found.
#include "ui/qt/band/band_loader.h"
#include "ui/qt/band/fallback_band.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

namespace {

using namespace lz::ui::qt::band;

// The link targets in a piece of rich text, as a reader of that text sees them.
QStringList linkTargets(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    QStringList targets;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty()) targets << href;
        }
    }
    return targets;
}

TEST(FallbackBand, IsAWhitePanelWithTheAddressAsItsOnlyLink) {
    const QStringList addresses{
        QStringLiteral("https://lanzhou.example.org/news/101.html"),
        // Characters that mean something in markup must reach the link unchanged.
        QStringLiteral("https://h.example/news/101.html?a=1&b=<2>\"x\""),
    };
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        QWidget parent;
        QWidget* band = createFallbackBand(&parent, address);
        ASSERT_EQ(band->parentWidget(), &parent);
        auto* label = qobject_cast<QLabel*>(band);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(linkTargets(label->text()), QStringList{address});
        band->resize(424, 112);
        const QImage shown = band->grab().toImage();
        EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() - 2), QColor(Qt::white));
    }
}

TEST(BandLoader, LooksNextToTheProgramFirstThenInTheInstalledFolders) {
    const QStringList directories = defaultLibraryDirectories();
    ASSERT_FALSE(directories.isEmpty());
    EXPECT_EQ(directories.first(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(directories.last(), QStringLiteral(LANZHOU_BAND_INSTALL_DIR_FOR_TEST));
}

#ifdef LANZHOU_TEST_BAND_DIR

TEST(BandLoader, PassesOverFoldersWithoutAUsableLibrary) {
    QTemporaryDir empty;
    QTemporaryDir junk;
    ASSERT_TRUE(empty.isValid() && junk.isValid());
    QFile garbage(junk.filePath(libraryFileName()));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a shared library");
    garbage.close();

    const QStringList unusable{
        empty.path() + QStringLiteral("/missing"),
        empty.path(),
        junk.path(),
        QStringLiteral(LANZHOU_TEST_BAND_WITHOUT_FACTORY_DIR),
    };
    for (const QString& folder : unusable) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(loadFactory({folder}), nullptr);
    }
    // After all of them, the real library is still found.
    EXPECT_NE(loadFactory(unusable + QStringList{QStringLiteral(LANZHOU_TEST_BAND_DIR)}), nullptr);
}

// This program does not link Qt WebEngine, like the real one: WebEngine comes in
// only with the library, after the QApplication exists.
TEST(BandLoader, ABandLoadedAfterStartUpShowsItsPage) {
    const Factory factory = loadFactory({QStringLiteral(LANZHOU_TEST_BAND_DIR)});
    ASSERT_NE(factory, nullptr);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        QWidget window;
        window.resize(424, 112);
        QWidget* band = factory(
            &window,
            QStringLiteral(
                "data:text/html,<title>late band</title><body style='background:rgb(0,160,0)'>"));
        ASSERT_NE(band, nullptr);
        band->setGeometry(0, 0, 424, 112);
        window.show();
        QSignalSpy finished(band, SIGNAL(loadFinished(bool)));
        ASSERT_TRUE(finished.wait(30000));
        EXPECT_TRUE(finished.first().first().toBool());
        EXPECT_EQ(band->property("title").toString(), QStringLiteral("late band"));
    }
}

#endif

}  // namespace
