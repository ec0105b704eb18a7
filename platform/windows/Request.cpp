/*
 * Turns a Request into one line of blank-separated fields and back. Numbers are written in
 * decimal, "send" texts are percent-encoded so they never hold a blank, and an "activate" title
 * takes the rest of the line. Decode rejects unknown verbs, wrong field counts and numbers outside
 * their type.
 */
#include "platform/windows/Request.h"

#include <QList>

#include <limits>

namespace platform::windows::wire {
namespace {

constexpr QByteArrayView SendVerb("send");
constexpr QByteArrayView StateVerb("state");
constexpr QByteArrayView ShowVerb("show");
constexpr QByteArrayView ActivateVerb("activate");

// A whole number within the type's range; any other field holds none.
template <typename Number>
std::optional<Number> NumberField(QByteArrayView field)
{
    bool ok = false;
    const qlonglong value = field.toLongLong(&ok);
    // "-1" for unsigned falls below its minimum 0, and "4294967296" rises above its maximum, so
    // both yield nothing. So do empty and non-numeric fields, which toLongLong rejects.
    if (!ok || value < std::numeric_limits<Number>::min() || value > std::numeric_limits<Number>::max())
        return std::nullopt;
    return Number(value);
}

} // namespace

QByteArray Encode(const Request &request)
{
    switch (request.verb) {
    case Request::Verb::Send: {
        // For handle 5, message 12, wParam 0, lParam 0 and data {"a b", ""}, this gives "send 5 12
        // 0 0 a%20b " with a trailing empty field. Decode reads that back as the same two texts.
        QByteArray line = SendVerb.toByteArray() + ' ' + QByteArray::number(request.handle) + ' ' +
                          QByteArray::number(request.message.message) + ' ' +
                          QByteArray::number(request.message.wParam) + ' ' + QByteArray::number(request.message.lParam);
        // Each text as one field, which holds no blank and no line end.
        for (const QString &text : request.message.data)
            line += ' ' + text.toUtf8().toPercentEncoding();
        return line;
    }
    case Request::Verb::State:
        return StateVerb.toByteArray() + ' ' + QByteArray::number(request.handle);
    case Request::Verb::Show:
        return ShowVerb.toByteArray() + ' ' + QByteArray::number(request.handle) + ' ' +
               QByteArray::number(request.command);
    case Request::Verb::Activate: {
        // A title is the rest of the line; the window list keeps titles on one line the same way.
        QString title = request.title;
        // "A\nB" is sent as "A B", so decoding gives "A B" rather than the original.
        title.replace(u'\n', u' ');
        return ActivateVerb.toByteArray() + ' ' + title.toUtf8();
    }
    }
    return {};
}

std::optional<Request> Decode(QByteArrayView line)
{
    const qsizetype blank = line.indexOf(' ');
    // A lone verb such as "state", with no blank, holds no request.
    if (blank < 0)
        return std::nullopt;
    const QByteArrayView verb = line.first(blank);
    const QByteArrayView rest = line.sliced(blank + 1);
    Request request;
    // Checked before splitting, since a title may itself contain blanks. "activate " yields an
    // empty title.
    if (verb == ActivateVerb) {
        request.verb = Request::Verb::Activate;
        request.title = QString::fromUtf8(rest);
        return request;
    }
    // split always returns at least one field, so fields[0] exists. An empty or doubled blank
    // gives an empty field, which NumberField rejects.
    const QList<QByteArray> fields = rest.toByteArray().split(' ');
    const std::optional<Handle> handle = NumberField<Handle>(fields[0]);
    if (!handle)
        return std::nullopt;
    request.handle = *handle;
    // "state" and "show" need exact field counts. "send" needs four numbers and accepts any number
    // of texts after them.
    if (verb == StateVerb && fields.size() == 1) {
        request.verb = Request::Verb::State;
        return request;
    }
    if (verb == ShowVerb && fields.size() == 2) {
        const std::optional<int> command = NumberField<int>(fields[1]);
        if (!command)
            return std::nullopt;
        request.verb = Request::Verb::Show;
        request.command = *command;
        return request;
    }
    if (verb == SendVerb && fields.size() >= 4) {
        const std::optional<unsigned> message = NumberField<unsigned>(fields[1]);
        const std::optional<qint32> wParam = NumberField<qint32>(fields[2]);
        const std::optional<qint32> lParam = NumberField<qint32>(fields[3]);
        if (!message || !wParam || !lParam)
            return std::nullopt;
        request.verb = Request::Verb::Send;
        request.message = {*message, *wParam, *lParam, {}};
        for (qsizetype i = 4; i < fields.size(); ++i)
            request.message.data.append(QString::fromUtf8(QByteArray::fromPercentEncoding(fields[i])));
        return request;
    }
    // Reached by an unknown verb or a wrong field count.
    return std::nullopt;
}

} // namespace platform::windows::wire
