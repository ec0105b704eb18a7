/*
 * Loads, repairs and writes the settings globals kept in setting.ini and user.ini. One table,
 * SettingKeys, binds each section and key name to a global and to a Form. LoadSettings reads
 * through that table and SettingIniText writes through it, so a key added there is handled in both
 * directions. LoadSettings first resets every global to its default, and ValidateSettings then
 * clamps what was read. Both read Screen's sizes, so those must already be measured. Window
 * geometry is held in twips and stored in the file as pixels.
 */
#include "app/core/mdlLoad.h"

#include "app/core/mdlLibrary.h"

#include <QLatin1StringView>

#include <cmath>
#include <limits>
#include <vector>

namespace mdlLoad {
namespace {

using mdlLibrary::TextEncoding;

// How a value is written and read back.
enum class Form {
    Boolean,
    Whole,
    WholeText, // a string that holds a whole number, kept as its decimal text
    Text,
    LowerText, // written in lower case
    GeometryX, // twips held, pixels stored; both axes have the same twips to a pixel
    GeometryY,
};

// One setting. The helpers below fill exactly one pointer, the one its Form uses: boolean for
// Boolean, whole for Whole and the geometry forms, and text for the rest.
struct Key {
    QLatin1StringView section;
    QLatin1StringView name;
    Form form;
    bool *boolean = nullptr;
    int *whole = nullptr;
    QString *text = nullptr;
};

// Aggregate order decides which pointer is set; in the table, T is given only Text (the default)
// or LowerText.
Key B(const char *section, const char *name, bool &v) { return {QLatin1StringView(section), QLatin1StringView(name), Form::Boolean, &v}; }
Key W(const char *section, const char *name, int &v) { return {QLatin1StringView(section), QLatin1StringView(name), Form::Whole, nullptr, &v}; }
Key X(const char *section, const char *name, int &v) { return {QLatin1StringView(section), QLatin1StringView(name), Form::GeometryX, nullptr, &v}; }
Key Y(const char *section, const char *name, int &v) { return {QLatin1StringView(section), QLatin1StringView(name), Form::GeometryY, nullptr, &v}; }
Key N(const char *section, const char *name, QString &v) { return {QLatin1StringView(section), QLatin1StringView(name), Form::WholeText, nullptr, nullptr, &v}; }
Key T(const char *section, const char *name, QString &v, Form form = Form::Text) { return {QLatin1StringView(section), QLatin1StringView(name), form, nullptr, nullptr, &v}; }

// Every key of setting.ini but the recent files, in the order the file is written.
const std::vector<Key> &SettingKeys()
{
    // The five section names that the entries share.
    static const char *sp = "start_program", *sc = "setting_common", *se = "setting_edit", *vp = "view_panel",
                      *po = "position";
    // Built once on first use. The pointers refer to globals, so reading or writing through the
    // table changes the globals themselves. A section's entries must stay together, because
    // SettingIniText starts a new header at each change of section.
    static const std::vector<Key> keys = {
        B(sp, "file_creat", FileCreat), B(sp, "dialog_new", DialogNew), B(sp, "dialog_open", DialogOpen),
        B(sp, "dialog_advice", DialogAdvice), W(sp, "new_file", NewFile), W(sp, "advice_now", AdviceNow),

        T(sc, "path_open", PathOpen), T(sc, "path_save", PathSave), B(sc, "path_os_equal", PathOsEqual),
        T(sc, "typeview_open", TypeviewOpen), T(sc, "typeview_save", TypeviewSave),
        W(sc, "max_magazine", MaxMagazine), B(sc, "magazine_clear_start", MagazineClearStart),
        B(sc, "main_code1", MainCode1), B(sc, "main_code2", MainCode2), B(sc, "save_f2", SaveF2),
        B(sc, "status_fullpath", StatusFullpath), B(sc, "tabsfiles_top", TabsfilesTop),
        B(sc, "print_setup", PrintSetup), B(sc, "open_update", OpenUpdate), B(sc, "save_update", SaveUpdate),

        B(se, "view_space", ViewSpace), B(se, "view_space_reg", ViewSpaceReg),
        T(se, "color_pink", ColorPink, Form::LowerText), W(se, "save_code", SaveCode),
        B(se, "save_view", SaveView), B(se, "save_browser", SaveBrowser), B(se, "use_default_lng", UseDefaultLng),
        B(se, "view_tmpfile", ViewTmpfile), B(se, "browser_tmpfile", BrowserTmpfile),
        N(se, "filename_max", FilenameMax), B(se, "filetab_picture", FiletabPicture),
        W(se, "code_maxlen", CodeMaxlen), B(se, "server_view", ServerView), B(se, "server_browser", ServerBrowser),

        B(vp, "standart", ViewPanelStandart), B(vp, "servise", ViewPanelServise), B(vp, "tegs", ViewPanelTegs),
        B(vp, "files", ViewPanelFiles), B(vp, "status", ViewPanelStatus),

        W(po, "new_dialog", NewDialog), W(po, "open_dialog", OpenDialog), W(po, "save_dialog", SaveDialog),
        W(po, "panel_buttons", PanelButtons), W(po, "panel_servis", PanelServis),
        X(po, "magazine_name", MagazineName), X(po, "magazine_path", MagazinePath),
        N(po, "filter_main", FilterMain), N(po, "code1_main", Code1Main), N(po, "code2_main", Code2Main),
        B(po, "edit_maxform", EditMaxform), B(po, "form_maxsize", FormMaxsize),
        X(po, "form_left", FormLeft), Y(po, "form_top", FormTop), X(po, "form_width", FormWidth),
        Y(po, "form_height", FormHeight), X(po, "servise_width", ServiseWidth), Y(po, "servise_height", ServiseHeight),
        X(po, "filenew_left", FilenewLeft), Y(po, "filenew_top", FilenewTop),
        X(po, "filenew_width", FilenewWidth), Y(po, "filenew_height", FilenewHeight),
        X(po, "fileopen_left", FileopenLeft), Y(po, "fileopen_top", FileopenTop),
        X(po, "fileopen_width", FileopenWidth), Y(po, "fileopen_height", FileopenHeight),
        X(po, "filesave_left", FilesaveLeft), Y(po, "filesave_top", FilesaveTop),
        X(po, "filesave_width", FilesaveWidth), Y(po, "filesave_height", FilesaveHeight),
        X(po, "advice_left", AdviceLeft), Y(po, "advice_top", AdviceTop),
        X(po, "advice_width", AdviceWidth), Y(po, "advice_height", AdviceHeight),
        X(po, "code_left", CodeLeft), Y(po, "code_top", CodeTop), X(po, "code_width", CodeWidth),
        Y(po, "code_height", CodeHeight),
        X(po, "tester_left", TesterLeft), Y(po, "tester_top", TesterTop),
        X(po, "tester_width", TesterWidth), Y(po, "tester_height", TesterHeight),
    };
    return keys;
}

// Its "file" keys fill Magazine instead of going through the table.
const QLatin1StringView OpenFileSection("open_file");

// Holds references, so assigning to a member changes the global itself.
struct DialogRect {
    int &left, &top, &width, &height;
};

// The six dialogs that share the centred default rectangle and the non-negative clamp in
// ValidateSettings.
std::vector<DialogRect> DialogRects()
{
    return {{FilenewLeft, FilenewTop, FilenewWidth, FilenewHeight},
            {FileopenLeft, FileopenTop, FileopenWidth, FileopenHeight},
            {FilesaveLeft, FilesaveTop, FilesaveWidth, FilesaveHeight},
            {AdviceLeft, AdviceTop, AdviceWidth, AdviceHeight},
            {CodeLeft, CodeTop, CodeWidth, CodeHeight},
            {TesterLeft, TesterTop, TesterWidth, TesterHeight}};
}

void SetDefaults()
{
    FileCreat = true;
    DialogNew = DialogOpen = DialogAdvice = false;
    NewFile = 1;
    AdviceNow = 0;

    PathOpen.clear();
    PathSave.clear();
    PathOsEqual = false;
    TypeviewOpen = TypeviewSave = QStringLiteral("list");
    MaxMagazine = 10;
    MagazineClearStart = false;
    MainCode1 = MainCode2 = SaveF2 = StatusFullpath = true;
    TabsfilesTop = false;
    PrintSetup = true;
    OpenUpdate = SaveUpdate = false;

    ViewSpace = false;
    ViewSpaceReg = true;
    ColorPink = QStringLiteral("#ffffff");
    SaveCode = 2;
    SaveView = SaveBrowser = false;
    UseDefaultLng = true;
    ViewTmpfile = BrowserTmpfile = false;
    FilenameMax = QStringLiteral("30");
    FiletabPicture = true;
    CodeMaxlen = 3000;
    ServerView = ServerBrowser = true;

    ViewPanelStandart = ViewPanelServise = ViewPanelTegs = ViewPanelFiles = ViewPanelStatus = true;

    NewDialog = OpenDialog = SaveDialog = PanelButtons = PanelServis = 1;
    MagazineName = platform::forms::Twips(150);
    MagazinePath = platform::forms::Twips(258);
    FilterMain = Code1Main = Code2Main = QStringLiteral("0");
    EditMaxform = false;
    FormMaxsize = true;
    FormLeft = FormTop = 0;
    // By default the main window fills the whole screen.
    FormWidth = Screen.ScreenWidth;
    FormHeight = Screen.ScreenHeight;
    ServiseWidth = platform::forms::Twips(180);
    ServiseHeight = platform::forms::Twips(210);
    // Centres a box of 6750 by 5000 twips. On a screen 19200 twips wide, left is (19200 - 6750) /
    // 2 = 6225.
    const int left = (Screen.ScreenWidth - 6750) / 2;
    const int top = (Screen.ScreenHeight - 5000) / 2;
    for (DialogRect r : DialogRects()) {
        r.left = left;
        r.top = top;
        r.width = 6750;
        r.height = 5000;
    }
    // The tester is 2000 wider and 1000 taller, and moves half of that left and up, so it stays
    // centred on the same point.
    TesterLeft = left - 1000;
    TesterTop = top - 500;
    TesterWidth = 6750 + 2000;
    TesterHeight = 5000 + 1000;
}

std::optional<int> ToTwips(const QString &value)
{
    const std::optional<double> pixels = mdlLibrary::ToNumber(value);
    if (!pixels)
        return std::nullopt;
    // The file holds pixels. If TwipsPerPixel is 15, "100" becomes 1500 twips, rounded to the
    // nearest value with halves to even.
    const double twips = std::nearbyint(*pixels * platform::forms::TwipsPerPixel);
    // A product outside int's range counts as unreadable, so the variable keeps its value.
    if (twips < std::numeric_limits<int>::min() || twips > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(twips);
}

// Converts `value` into the key's variable; a value that does not convert leaves it as it was.
void ReadValue(const Key &key, const QString &value)
{
    switch (key.form) {
    case Form::Boolean:
        if (const auto v = mdlLibrary::ToBoolean(value))
            *key.boolean = *v;
        break;
    case Form::Whole:
        if (const auto v = mdlLibrary::ToWholeNumber(value))
            *key.whole = *v;
        break;
    case Form::WholeText:
        // What is stored is the number's decimal text, not the value as it was written.
        if (const auto v = mdlLibrary::ToWholeNumber(value))
            *key.text = QString::number(*v);
        break;
    case Form::Text:
    case Form::LowerText:
        *key.text = value;
        break;
    case Form::GeometryX:
    case Form::GeometryY:
        if (const auto v = ToTwips(value))
            *key.whole = *v;
        break;
    }
}

QString WriteValue(const Key &key)
{
    switch (key.form) {
    case Form::Boolean: return BoolToStr(*key.boolean);
    case Form::Whole: return QString::number(*key.whole);
    case Form::WholeText:
    case Form::Text: return *key.text;
    case Form::LowerText: return key.text->toLower();
    case Form::GeometryX:
    // Twips go back to pixels, truncated toward zero.
    case Form::GeometryY: return QString::number(platform::forms::PixelsTowardZero(*key.whole));
    }
    // Reached only by a value outside the enumerators.
    return {};
}

void AddToMagazineFromFile(const QString &value)
{
    // An empty value is passed on empty instead of being resolved against ProgramFolder.
    const QString path = value.isEmpty() ? value : mdlLibrary::OutsidePath(value, ProgramFolder);
    // Stored as name then folder; SettingIniText writes them back as folder followed by name.
    Magazine.append({mdlLibrary::GetFileNameOf(path), mdlLibrary::GetFolderOf(path)});
}

// A "key=value" line: the key before the first "=", the value behind it, both without outer spaces.
// Nothing for a line without "=" or one that begins with it.
std::optional<std::pair<QString, QString>> SplitKeyLine(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    // Catches both a missing "=" (-1) and a leading one (0).
    if (eq < 1)
        return std::nullopt;
    return std::make_pair(mdlLibrary::TrimSpaces(line.left(eq)), mdlLibrary::TrimSpaces(line.mid(eq + 1)));
}

void ClampBelow(int &value, int low) { if (value < low) value = low; }
void ClampAbove(int &value, int high) { if (value > high) value = high; }

// A text that is not a whole number counts as 0 and is replaced by `low` only when 0 is below
// `low`.
void ClampWholeText(QString &text, int low, std::optional<int> high = std::nullopt)
{
    const int value = mdlLibrary::ToWholeNumber(text).value_or(0);
    if (value < low)
        text = QString::number(low);
    else if (high && value > *high)
        text = QString::number(*high);
}

void RepairTypeview(QString &view)
{
    // Any view other than these three, including an empty one, becomes "list".
    if (view != u"icons" && view != u"small" && view != u"detals")
        view = QStringLiteral("list");
}

} // namespace

QString BoolToStr(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

void LoadSettings(const QString &path)
{
    // Defaults come first, so a key that is missing or unreadable keeps its default. A missing
    // file leaves every default in place and an empty Magazine.
    SetDefaults();
    Magazine.clear();
    const std::optional<QStringList> lines = mdlLibrary::FileReadLines(path, MaxSettingsFileBytes, TextEncoding::Utf8);
    if (!lines)
        return;

    QString section;
    for (const QString &line : *lines) {
        // Headers are recognised after trimming. Key lines are split from the untrimmed line, and
        // SplitKeyLine trims each part itself.
        const QString trimmed = mdlLibrary::TrimSpaces(line);
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // Any text between the brackets is taken, even an unknown section. Its keys then match
            // no entry and are skipped until the next header, as are keys before any header.
            section = trimmed.mid(1, trimmed.size() - 2);
            continue;
        }
        const auto keyLine = SplitKeyLine(line);
        if (!keyLine)
            continue;
        const auto &[name, value] = *keyLine;
        if (section == OpenFileSection) {
            // Only "file" keys count, each appended in file order with duplicates kept.
            if (name == u"file")
                AddToMagazineFromFile(value);
            continue;
        }
        // A linear search through the table. A key that appears twice in the file ends with the
        // later line's value.
        for (const Key &key : SettingKeys()) {
            if (key.section == section && key.name == name) {
                ReadValue(key, value);
                break;
            }
        }
    }
}

void ValidateSettings()
{
    // The clearing happens here, after the file has already filled Magazine.
    if (MagazineClearStart)
        Magazine.clear();

    ClampBelow(NewFile, 0);
    ClampBelow(AdviceNow, 0);
    RepairTypeview(TypeviewOpen);
    RepairTypeview(TypeviewSave);
    ClampBelow(MaxMagazine, MaxMagazineRange.Low);
    ClampAbove(MaxMagazine, MaxMagazineRange.High);
    if (!mdlLibrary::IsColorString(ColorPink))
        ColorPink = QStringLiteral("#ffffff");
    // A value out of range is reset to the default 2, not clamped to the nearer end.
    if (SaveCode < 1 || SaveCode > 3)
        SaveCode = 2;
    ClampWholeText(FilenameMax, FilenameMaxRange.Low, FilenameMaxRange.High);
    ClampBelow(CodeMaxlen, CodeMaxlenRange.Low);
    ClampAbove(CodeMaxlen, CodeMaxlenRange.High);
    if (NewDialog < 1 || NewDialog > 2)
        NewDialog = 1;
    if (OpenDialog < 1 || OpenDialog > 2)
        OpenDialog = 1;
    // Whatever was read, SaveDialog ends as 1.
    if (SaveDialog != 1)
        SaveDialog = 1;
    ClampBelow(PanelButtons, 1);
    if (PanelServis < 1 || PanelServis > 4)
        PanelServis = 1;
    for (int *width : {&MagazineName, &MagazinePath}) {
        ClampBelow(*width, 0);
        // Both column widths are kept between 0 and 500 pixels' worth of twips.
        ClampAbove(*width, platform::forms::Twips(500));
    }
    // Only a negative position, or a text that reads as none, is set to "0".
    for (QString *position : {&FilterMain, &Code1Main, &Code2Main})
        ClampWholeText(*position, 0);

    ClampBelow(FormLeft, 0);
    ClampBelow(FormTop, 0);
    if (FormWidth < 1)
        FormWidth = Screen.ScreenWidth;
    if (FormHeight < 1)
        FormHeight = Screen.ScreenHeight;
    // The window's own size decides here, not the screen's: a window placed past its own width is lost.
    if (FormLeft >= FormWidth - 300) {
        // For example, a left of 9000 with a width of 9200 is at least 9200 - 300 = 8900, so the
        // window goes back to the screen's left edge at full width and maximised.
        FormLeft = 0;
        FormWidth = Screen.ScreenWidth;
        FormMaxsize = true;
    }
    if (FormTop >= FormHeight - 300) {
        FormTop = 0;
        FormHeight = Screen.ScreenHeight;
        FormMaxsize = true;
    }

    // The lower clamp runs first, then the upper one. With a main window 12000 twips wide, the
    // width ends between 2250 and 9750.
    ClampBelow(ServiseWidth, 2250);
    ClampAbove(ServiseWidth, Screen.MainScaleWidth - 2250);
    ClampBelow(ServiseHeight, 700);
    ClampAbove(ServiseHeight, Screen.MainScaleHeight - 1050);

    // Each side of the six dialogs is only made non-negative; no upper bound is applied here.
    for (DialogRect r : DialogRects())
        for (int *v : {&r.left, &r.top, &r.width, &r.height})
            ClampBelow(*v, 0);
}

void LoadUserIni(const QString &path)
{
    // Values used when the file is missing or a key does not read.
    StartCount = 0;
    Updated = false;
    Viewform = true;
    if (const std::optional<QStringList> lines = mdlLibrary::FileReadLines(path, MaxSettingsFileBytes, TextEncoding::Utf8)) {
        for (const QString &line : *lines) {
            const auto keyLine = SplitKeyLine(line);
            if (!keyLine)
                continue;
            const auto &[name, value] = *keyLine;
            if (name == u"start_count") {
                if (const auto v = mdlLibrary::ToWholeNumber(value))
                    StartCount = *v;
            } else if (name == u"updated") {
                if (const auto v = mdlLibrary::ToBoolean(value))
                    Updated = *v;
            } else if (name == u"viewform") {
                if (const auto v = mdlLibrary::ToBoolean(value))
                    Viewform = *v;
            }
        }
    }
    // An out-of-range count restarts at 0, and the raise below makes it 1. A count of 100000
    // becomes 100001 and is reset at the next start.
    if (StartCount > 100000 || StartCount < 0)
        StartCount = 0;
    // Counts this start before user.ini is written back.
    ++StartCount;
}

QString SettingIniText()
{
    QStringList sections;
    QStringList openFile = {QStringLiteral("[open_file]")};
    // A negative MaxMagazine counts as 0, which writes no file lines.
    const int kept = std::max(0, MaxMagazine);
    // Magazine is indexed from 1 here, and only its last `kept` entries are written. With 12
    // entries and MaxMagazine 10, i runs from 3 to 12.
    for (int i = std::max(1, Magazine.count() - kept + 1); i <= Magazine.count(); ++i)
        openFile.append(QStringLiteral("file=") + Magazine[i].Second + Magazine[i].First);
    // The open_file section always comes first and is written even when it has only its header.
    sections.append(openFile.join(QStringLiteral("\r\n")));

    QLatin1StringView current;
    QStringList lines;
    for (const Key &key : SettingKeys()) {
        // `current` starts empty, so the first entry always opens a header; each later change of
        // section flushes the lines gathered so far.
        if (key.section != current) {
            if (!lines.isEmpty())
                sections.append(lines.join(QStringLiteral("\r\n")));
            current = key.section;
            lines = {u'[' + QString(current) + u']'};
        }
        lines.append(QString(key.name) + u'=' + WriteValue(key));
    }
    // The last section is flushed after the loop.
    sections.append(lines.join(QStringLiteral("\r\n")));
    // Lines end in CRLF, with a blank line between sections and no line break at the end.
    return sections.join(QStringLiteral("\r\n\r\n"));
}

QString UserIniText()
{
    // Three lines, written in the same form that LoadUserIni reads back.
    return QStringLiteral("start_count=") + QString::number(StartCount) + QStringLiteral("\r\nupdated=") +
           BoolToStr(Updated) + QStringLiteral("\r\nviewform=") + BoolToStr(Viewform);
}

mdlLibrary::TextWritten SaveSettingIni(const QString &path)
{
    // Written as UTF-8, the same encoding LoadSettings reads.
    return mdlLibrary::FileWriteText(path, SettingIniText(), TextEncoding::Utf8);
}

mdlLibrary::TextWritten SaveUserIni(const QString &path)
{
    return mdlLibrary::FileWriteText(path, UserIniText(), TextEncoding::Utf8);
}

} // namespace mdlLoad
