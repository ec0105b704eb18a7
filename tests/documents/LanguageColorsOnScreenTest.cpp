#include "tests/documents/OpenDocumentsFixture.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The program folder's own language file for plain text, with a window colour the user wrote into it: a
// value that is no colour leaves the editor the window colour of default.ini (white), so the page stays
// readable; a colour is shown as written.
class LanguageColorsOnScreen : public OpenDocuments {
protected:
    // The colour of the editor's window below the text, as it is painted.
    static QColor WindowShown(int number)
    {
        QWidget *viewport = editor(number)->Control()->viewport();
        return viewport->grab().toImage().pixelColor(viewport->width() - 5, viewport->height() - 5);
    }
};

TEST_F(LanguageColorsOnScreen, AWindowValueThatIsNoColourLeavesTheDefaultWindow)
{
    struct Case {
        const char *value;
        QColor shown;
    } cases[] = {
        {"-1", Qt::white},
        {"#FFF", Qt::white},
        {"", Qt::white},
        {"#FFFFE0", QColor(0xFF, 0xFF, 0xE0)},
    };
    const QByteArray text = folder.read("language/text.ini");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // Languages are read as the program starts.
        UnloadProgramWindows();
        folder.write("language/text.ini", text + "\r\n[colors]\r\nWindow=" + c.value + "\r\n");
        start();
        main()->resize(900, 700);
        const int n = open("notes.txt", "A few words\r\n");
        EXPECT_EQ(WindowShown(n).name(), c.shown.name());
    }
}

} // namespace
