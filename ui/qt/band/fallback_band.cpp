/*
 * Builds the panel from a single QLabel, whose rich text carries the link and which opens it
 * outside the program itself.
 */
#include "ui/qt/band/fallback_band.h"

#include <QLabel>
#include <QPalette>

namespace lz::ui::qt::band {

QWidget* createFallbackBand(QWidget* parent, const QString& address) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QStringLiteral("fallbackBand"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panel->setWordWrap(true);
    panel->setTextFormat(Qt::RichText);
    // The address goes into both the href and the visible text; unescaped, a quote in it would end
    // the attribute early.
    const QString escaped = address.toHtmlEscaped();
    panel->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped));
    panel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    panel->setOpenExternalLinks(true);
    return panel;
}

}  // namespace lz::ui::qt::band
