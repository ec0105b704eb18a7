#pragma once

#include <QString>
#include <QTextDocument>
#include <QToolTip>

// The text of the tip shown now as the user reads it: a tip that looks like markup shows as markup.
inline QString ShownTipText()
{
    const QString tip = QToolTip::text();
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}
