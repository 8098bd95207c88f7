#include "ui/qt/band/web_engine_band.h"

#include "ui/qt/band/band_factory.h"

#include <QPalette>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <string_view>

namespace lz::ui::qt::band {

namespace {

// Text size "level 2" on the 0 (smallest) to 4 (largest) scale is the middle
// one, the browser's normal size: body text at 16 px. It is applied as the
// default font size rather than as a zoom factor because the scale sizes text
// only, not images or the layout.
constexpr int kMediumTextPixels = 16;

}  // namespace

WebEngineBand::WebEngineBand(QWidget* parent, const QString& address)
    : QWebEngineView(parent), profile_(new QWebEngineProfile(this)) {
    // A profile without a storage name is off the record: cookies, cache and
    // history stay in memory.
    auto* page = new QWebEnginePage(profile_, this);
    page->setBackgroundColor(Qt::white);
    // There is no offline mode to switch off, and the view stays free to show
    // its own dialogs (JavaScript alerts, prompts): both are WebEngine's
    // defaults, kept as they are.
    page->settings()->setFontSize(QWebEngineSettings::DefaultFontSize, kMediumTextPixels);
    setPage(page);

    // White until the first frame of the page arrives.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);

    setUrl(QUrl(address));
}

WebEngineBand::~WebEngineBand() {
    // The page must go before its profile, and both are children of this view,
    // which would otherwise delete them in the order they were made.
    delete page();
    delete profile_;
}

}  // namespace lz::ui::qt::band

extern "C" Q_DECL_EXPORT QWidget* lanzhou_create_browser_band(QWidget* parent,
                                                              const QString& address) {
    // WebEngine shares one OpenGL context with the toolkit. A program that links
    // WebEngine gets it made before its QApplication; this library is loaded
    // after it, and without the context WebEngine crashes. Making it here, on
    // the first band, costs nothing until an about window opens (asking for it
    // with Qt::AA_ShareOpenGLContexts at start-up costs some 60 MB at once).
    // Qt 6.4 warns on the console that the call comes after the QApplication;
    // it works all the same, and the band tests load the library this late way.
    static const bool sharedContextReady = (QtWebEngineQuick::initialize(), true);
    static_cast<void>(sharedContextReady);
    return new lz::ui::qt::band::WebEngineBand(parent, address);
}

// The loader finds the factory by this name; keep the two in step.
static_assert(std::string_view(lz::ui::qt::band::kFactorySymbol) == "lanzhou_create_browser_band");
