#pragma once

#include <QWebEngineView>

class QWebEngineProfile;

namespace lz::ui::qt::band {

// The about window's browser view: Qt WebEngine in an off-the-record profile of
// its own, so nothing the page stores outlives the window.
class WebEngineBand : public QWebEngineView {
public:
    WebEngineBand(QWidget* parent, const QString& address);
    ~WebEngineBand() override;

private:
    QWebEngineProfile* profile_;
};

}  // namespace lz::ui::qt::band
