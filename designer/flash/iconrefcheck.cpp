/*
 * Walks each widget's icon references in order with one Checker. The Checker marks each used id in
 * the shared flags vector and appends a message for each bad reference. Single references are
 * marked in the automatic format; the widget's range is then checked by its rule and, when valid,
 * every id in it is marked in the rule's format.
 */
#include "designer/flash/iconrefcheck.h"

#include "designer/common/valuetext.h"
#include "shared/options.h"

namespace kestrune {

namespace {

// Each message is appended after "Page", the page position, ": " and the widget's line key.
const char *const M1 = ", the Icon's firstImage is missing";
const char *const M2 = ", the Icon's eImage is missing";
const char *const M3 = ", eImage is over the max Icon's id";
const char *const M4 = ", the Icon's firstImage or lastImage is missing";
const char *const M5 = ", lastImage is over the max Icon's id";
const char *const M6 = ", the Icon's imageData is multiple modes";
const char *const M7 = ", the needle's imageData is multiple modes";
const char *const M8 = ", the needle's firstImage or lastImage is missing";

class Checker
{
public:
    Checker(QVector<quint8> &flags, StorageLog &log) : m_flags(flags), m_log(log) {}

    void widget(const IconRefWidget &w)
    {
        m_widget = &w;
        for (int i = 0; i < w.singles.size(); ++i) {
            const int id = iconIdOf(w.singles.at(i));
            // For a bit icon, a missing off-state reference stops the whole widget, so neither its
            // later singles nor its range are marked.
            if (w.bitIcon && i == 0 && id < 0) {
                say(M4);
                return;
            }
            if (id >= 0)
                mark(id, autoIconFormat);
        }
        range(w);
    }

private:
    void say(const char *message)
    {
        m_log.append(QStringLiteral("Page") + decText(m_widget->page) + QStringLiteral(": ") + m_widget->lineKey
                     + QLatin1String(message));
    }
    void mark(int id, int code)
    {
        // Ids outside the flags are dropped silently here. The range rules log an over-large last
        // id before marking, but a single reference beyond the count gets no message.
        if (id < 0 || id >= m_flags.size())
            return;
        quint8 &flag = m_flags[id];
        // The first widget to use an id fixes its format: with autoIconFormat 16 the flag becomes
        // 0x90. A later use with another code only logs the conflict and leaves the flag as it
        // was.
        if (flag == 0)
            flag = quint8(0x80 + code);
        else if ((flag & 0x7F) != code)
            say(m_widget->needle ? M7 : M6);
    }
    void markRange(int first, int last, int code)
    {
        for (int id = first; id <= last; ++id)
            mark(id, code);
    }
    void range(const IconRefWidget &w)
    {
        const int first = iconIdOf(w.first);
        const int last = iconIdOf(w.last);
        const int count = m_flags.size();
        switch (w.range) {
        case IconRangeRule::None:
            return;
        case IconRangeRule::IconWidget: {
            const int code = pelmora::imageFormatCode(w.dataFormat);
            if (first == -1)
                say(M1);
            else if (first > last) {
                mark(first, code);
                say(M2);
            } else if (last >= count)
                say(M3);
            else
                markRange(first, last, code);
            return;
        }
        case IconRangeRule::TimeDigits:
            if (first == -1 || last == -1)
                say(M1);
            else if (first > last)
                say(M4);
            else if (last >= count)
                say(M3);
            else
                markRange(first, last, autoIconFormat);
            return;
        case IconRangeRule::Digits:
        case IconRangeRule::NeedleDigits:
            // Digits and needle digits share one test, and only the message for a missing or
            // reversed pair differs.
            if (first == -1 || last == -1 || first > last)
                say(w.range == IconRangeRule::NeedleDigits ? M8 : M4);
            else if (last >= count)
                say(M5);
            else
                markRange(first, last, autoIconFormat);
            return;
        }
    }

    QVector<quint8> &m_flags;
    StorageLog &m_log;
    const IconRefWidget *m_widget = nullptr;
};

}  // namespace

void checkIconIds(const QVector<IconRefWidget> &widgets, QVector<quint8> &flags, StorageLog &log)
{
    Checker checker(flags, log);
    for (const IconRefWidget &w : widgets)
        checker.widget(w);
}

}  // namespace kestrune
