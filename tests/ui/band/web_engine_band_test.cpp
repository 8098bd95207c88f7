// The browser band itself: the Qt WebEngine view that the loader finds in the
// module next to the program.
#include "https_test_server.h"
#include "qt_printers.h"
#include "ui/qt/band/band_loader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QImage>
#include <QShortcut>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#include <memory>

namespace {

using lz::ui::qt::band::Factory;
using lz::ui::qt::band::loadFactory;

constexpr int kLoadWaitMs = 30000;
const QString kPagePath = QStringLiteral("/news/101.html");

class WebEngineBandTest : public testing::Test {
protected:
    static Factory factory() {
        static const Factory found = loadFactory({QStringLiteral(LANZHOU_TEST_BAND_DIR)});
        return found;
    }

    // A band in a window of the about window's band size, shown.
    QWebEngineView* openBand(const QString& address) {
        window_ = std::make_unique<QWidget>();
        window_->resize(424, 112);
        QWidget* band = factory()(window_.get(), address);
        band->setGeometry(0, 0, 424, 112);
        window_->show();
        return qobject_cast<QWebEngineView*>(band);
    }

    void closeBand() { window_.reset(); }

    // Lets the band accept the test server's self-signed certificate; the band
    // on its own refuses it, as the program must.
    static void acceptTestCertificate(QWebEngineView* view) {
        QObject::connect(view->page(), &QWebEnginePage::certificateError,
                         [](QWebEngineCertificateError error) { error.acceptCertificate(); });
    }

    // Runs a script in the page and waits (bounded) for its result.
    static QVariant runScript(QWebEngineView* view, const QString& script) {
        QVariant result;
        bool done = false;
        view->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        static_cast<void>(QTest::qWaitFor([&] { return done; }, kLoadWaitMs));
        return result;
    }

    static bool waitForLoad(QWebEngineView* view, bool* ok) {
        QSignalSpy finished(view, &QWebEngineView::loadFinished);
        if (!finished.wait(kLoadWaitMs)) return false;
        *ok = finished.first().first().toBool();
        return true;
    }

    // The test server's page in a new band that accepts its certificate.
    QWebEngineView* openTestPage() {
        QWebEngineView* view = openBand(server_.address(kPagePath));
        if (view) acceptTestCertificate(view);
        return view;
    }

    // Whether the view finished loading (bounded wait) and the load succeeded.
    static bool loadsSuccessfully(QWebEngineView* view) {
        bool ok = false;
        return waitForLoad(view, &ok) && ok;
    }

    // Waits (bounded) until the view has drawn something other than white at
    // its centre, and returns that colour (white when it never did).
    static QColor centreColourOnceDrawn(QWebEngineView* view) {
        QColor colour = Qt::white;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                colour = view->grab().toImage().pixelColor(view->width() / 2, view->height() / 2);
                return colour != Qt::white;
            },
            kLoadWaitMs));
        return colour;
    }

    HttpsTestServer server_;

private:
    std::unique_ptr<QWidget> window_;
};

TEST_F(WebEngineBandTest, IsFoundInTheModuleNextToTheProgram) { ASSERT_NE(factory(), nullptr); }

TEST_F(WebEngineBandTest, NavigatesAtOnceToTheAddressItWasGiven) {
    ASSERT_NE(factory(), nullptr);
    const QString address = QStringLiteral("https://127.0.0.1:1/news/101.html");
    QWebEngineView* view = openBand(address);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->url(), QUrl(address));
}

TEST_F(WebEngineBandTest, ShowsTheTextAtMediumSize) {
    ASSERT_NE(factory(), nullptr);
    ASSERT_TRUE(server_.start());
    QWebEngineView* view = openTestPage();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(loadsSuccessfully(view));
    // The test page sets no font size of its own.
    EXPECT_EQ(runScript(view, QStringLiteral("getComputedStyle(document.body).fontSize")),
              QVariant(QStringLiteral("16px")));
}

TEST_F(WebEngineBandTest, KeepsNothingOnDisk) {
    ASSERT_NE(factory(), nullptr);
    // Where a stored profile would keep its cookies, cache and history.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    ASSERT_TRUE(server_.start());
    QWebEngineView* view = openTestPage();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(loadsSuccessfully(view));
    runScript(view, QStringLiteral("document.cookie = 'seen=1; max-age=3600'; localStorage.x = 1"));
    closeBand();
    EXPECT_TRUE(QDir(home.path()).isEmpty()) << "a profile wrote to " << home.path().toStdString();
}

TEST_F(WebEngineBandTest, IsWhiteWhileThePageHasNotArrived) {
    ASSERT_NE(factory(), nullptr);
    // A server that takes the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QWebEngineView* view =
        openBand(QStringLiteral("https://127.0.0.1:%1/news/101.html").arg(silent.serverPort()));
    ASSERT_NE(view, nullptr);
    QSignalSpy connected(&silent, &QTcpServer::newConnection);
    ASSERT_TRUE(connected.wait(kLoadWaitMs));
    const QImage shown = view->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(WebEngineBandTest, RendersThePageItIsPointedAt) {
    ASSERT_NE(factory(), nullptr);
    ASSERT_TRUE(server_.start());
    QWebEngineView* view = openTestPage();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(loadsSuccessfully(view));
    EXPECT_EQ(view->title(), QStringLiteral("band test page"));
    EXPECT_EQ(centreColourOnceDrawn(view), QColor(0, 160, 0));
}

TEST_F(WebEngineBandTest, RefusesACertificateNobodyVouchesFor) {
    ASSERT_NE(factory(), nullptr);
    ASSERT_TRUE(server_.start());
    QWebEngineView* view = openBand(server_.address(kPagePath));
    ASSERT_NE(view, nullptr);
    bool ok = true;
    ASSERT_TRUE(waitForLoad(view, &ok));
    EXPECT_FALSE(ok);
    EXPECT_NE(view->title(), QStringLiteral("band test page"));
}

TEST_F(WebEngineBandTest, LeavesEscapeToTheWindow) {
    ASSERT_NE(factory(), nullptr);
    QWebEngineView* view = openBand(QStringLiteral("data:text/html,<title>esc</title><p>text"));
    ASSERT_NE(view, nullptr);
    // The about window closes on Esc through a shortcut of its own.
    int closes = 0;
    QShortcut escape(
        QKeySequence(Qt::Key_Escape), view->window(), [&] { ++closes; }, Qt::WindowShortcut);
    bool ok = false;
    ASSERT_TRUE(waitForLoad(view, &ok));
    view->window()->activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(focused == view || view->isAncestorOf(focused));
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
}

TEST_F(WebEngineBandTest, EachNewBandLoadsThePageAgain) {
    ASSERT_NE(factory(), nullptr);
    ASSERT_TRUE(server_.start());
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        QWebEngineView* view = openTestPage();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(loadsSuccessfully(view));
        // Every band makes its own request. (Chromium keeps no cache of a page
        // whose certificate was overridden, so this says nothing about caching.)
        EXPECT_EQ(server_.waitForRequests(kPagePath, 1), 1);
        closeBand();
    }
}

}  // namespace
