#include "platform/application/PrintDialogTexts.h"

#include <QHash>

#include <iterator>
#include <utility>

namespace platform::application {
namespace {

// The paper names that are words, each whole as Qt names it, before a size in brackets. A designation that
// printers print (A4, JIS B5, ANSI C, PRC 16K, the Japanese envelopes' Chou, Kaku and You) stays as it is;
// an adjective stands for "формат", as Russian names of paper sizes have it.
const QHash<QString, QString> &PaperWords()
{
    static const QHash<QString, QString> words = {
        {QStringLiteral("Letter / ANSI A"), QStringLiteral("Письмо / ANSI A")},
        {QStringLiteral("Letter Extra"), QStringLiteral("Письмо увеличенное")},
        {QStringLiteral("Letter Plus"), QStringLiteral("Письмо удлинённое")},
        {QStringLiteral("Letter Small"), QStringLiteral("Письмо малое")},
        {QStringLiteral("Legal"), QStringLiteral("Юридический")},
        {QStringLiteral("Legal Extra"), QStringLiteral("Юридический увеличенный")},
        {QStringLiteral("Executive"), QStringLiteral("Деловой")},
        {QStringLiteral("Folio"), QStringLiteral("Фолио")},
        {QStringLiteral("Quarto"), QStringLiteral("Кварто")},
        {QStringLiteral("Ledger / ANSI B"), QStringLiteral("Гроссбух / ANSI B")},
        {QStringLiteral("Tabloid / ANSI B"), QStringLiteral("Таблоид / ANSI B")},
        {QStringLiteral("Tabloid Extra"), QStringLiteral("Таблоид увеличенный")},
        {QStringLiteral("Note"), QStringLiteral("Записка")},
        {QStringLiteral("Statement"), QStringLiteral("Выписка")},
        {QStringLiteral("Super A"), QStringLiteral("Супер A")},
        {QStringLiteral("Super B"), QStringLiteral("Супер B")},
        {QStringLiteral("A3 Extra"), QStringLiteral("A3 увеличенный")},
        {QStringLiteral("A4 Extra"), QStringLiteral("A4 увеличенный")},
        {QStringLiteral("A4 Plus"), QStringLiteral("A4 удлинённый")},
        {QStringLiteral("A4 Small"), QStringLiteral("A4 малый")},
        {QStringLiteral("A5 Extra"), QStringLiteral("A5 увеличенный")},
        {QStringLiteral("B5 Extra"), QStringLiteral("B5 увеличенный")},
        {QStringLiteral("PRC 32K Big"), QStringLiteral("PRC 32K большой")},
        {QStringLiteral("Postcard"), QStringLiteral("Открытка")},
        {QStringLiteral("Double Postcard"), QStringLiteral("Двойная открытка")},
        {QStringLiteral("Fan-fold US"), QStringLiteral("Фальцованный американский")},
        {QStringLiteral("Fan-fold German"), QStringLiteral("Фальцованный немецкий")},
        {QStringLiteral("Fan-fold German Legal"), QStringLiteral("Фальцованный немецкий юридический")},
        {QStringLiteral("Envelope Monarch"), QStringLiteral("Конверт «Монарх»")},
        {QStringLiteral("Envelope Personal"), QStringLiteral("Конверт личный")},
        {QStringLiteral("Envelope Invite"), QStringLiteral("Конверт для приглашений")},
        {QStringLiteral("Envelope Italian"), QStringLiteral("Конверт итальянский")},
    };
    return words;
}

// The words before a designation: "Envelope US 10", "Envelope C5", "Architect A".
const std::pair<QLatin1StringView, QString> DesignationWords[] = {
    {QLatin1StringView("Envelope US "), QStringLiteral("Конверт США №")},
    {QLatin1StringView("Envelope "), QStringLiteral("Конверт ")},
    {QLatin1StringView("Architect "), QStringLiteral("Архитектурный ")},
};

// The names of sizes that Qt makes up from their measures, with a decimal comma as the default locale,
// which the program sets to Russian, writes it.
const QHash<QString, QString> &CustomSizeNames()
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("Custom (%1mm x %2mm)"), QStringLiteral("Особый (%L1 мм x %L2 мм)")},
        {QStringLiteral("Custom (%1pt x %2pt)"), QStringLiteral("Особый (%L1 пт x %L2 пт)")},
        {QStringLiteral("Custom (%1in x %2in)"), QStringLiteral("Особый (%L1 дюйм. x %L2 дюйм.)")},
        {QStringLiteral("Custom (%1pc x %2pc)"), QStringLiteral("Особый (%L1 P̸ x %L2 P̸)")},
        {QStringLiteral("Custom (%1DD x %2DD)"), QStringLiteral("Особый (%L1 DD x %L2 DD)")},
        {QStringLiteral("Custom (%1CC x %2CC)"), QStringLiteral("Особый (%L1 CC x %L2 CC)")},
    };
    return names;
}

// "7.5 x 10 in" as "7,5 x 10 дюйм."; the catalogue's "дм" is the decimetre.
QString RussianInches(QString size)
{
    size.chop(3);
    return size.replace(u'.', u',') + QStringLiteral(" дюйм.");
}

// The Russian name of a paper size, or an empty string where Qt's name is a designation alone.
QString RussianPaperName(const QString &english)
{
    if (const auto custom = CustomSizeNames().constFind(english); custom != CustomSizeNames().cend())
        return *custom;
    // "Executive (7.5 x 10 in)", "7 x 9 in", "Envelope C5".
    QString words = english, size;
    if (english.endsWith(QLatin1StringView(" in)"))) {
        const qsizetype bracket = english.lastIndexOf(QLatin1StringView(" ("));
        words = english.left(bracket);
        size = RussianInches(english.mid(bracket + 2).chopped(1));
    } else if (english.endsWith(QLatin1StringView(" in"))) {
        words.clear();
        size = RussianInches(english);
    }
    QString russian = PaperWords().value(words);
    for (auto word = std::begin(DesignationWords); russian.isEmpty() && word != std::end(DesignationWords); ++word)
        if (words.startsWith(word->first))
            russian = word->second + words.mid(word->first.size());
    if (size.isEmpty())
        return russian;
    if (words.isEmpty())
        return size;
    return (russian.isEmpty() ? words : russian) + QStringLiteral(" (") + size + u')';
}

// The page set-up's units: the inch for the catalogue's decimetre, and a space between a measure and its
// unit in the measure boxes, as the catalogue writes the sizes.
const QHash<QString, QString> &PageSetupTexts()
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("Inches (in)"), QStringLiteral("Дюймы (дюйм.)")},
        {QStringLiteral("in"), QStringLiteral(" дюйм.")},
        {QStringLiteral("mm"), QStringLiteral(" мм")},
        {QStringLiteral("pt"), QStringLiteral(" пт")},
        {QStringLiteral("P̸"), QStringLiteral(" P̸")},
        {QStringLiteral("DD"), QStringLiteral(" DD")},
        {QStringLiteral("CC"), QStringLiteral(" CC")},
    };
    return texts;
}

} // namespace

QString RussianPrintText(const char *context, const char *source)
{
    const QString text = QString::fromUtf8(source);
    if (qstrcmp(context, "QPageSize") == 0)
        return RussianPaperName(text);
    if (qstrcmp(context, "QPageSetupWidget") == 0)
        return PageSetupTexts().value(text);
    return QString();
}

} // namespace platform::application
