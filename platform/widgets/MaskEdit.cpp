/*
 * Translates an edit mask into a Qt input mask and keeps beside it one Position per displayed
 * character. setEditMask() builds both together; the other methods walk the positions in step with
 * the displayed text, so an index must mean the same character in both. Leaving the edit runs
 * validateEdit(), whose MaskError goes to the error reporter.
 */
#include "platform/widgets/MaskEdit.h"

#include "platform/widgets/Handlers.h"

#include <QFocusEvent>
#include <QTimer>

namespace insa::widgets {

MaskEdit::MaskEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

// Options are taken from the right end: with three or more parts the last is the blank character
// and the one before it the literal switch, so the body may itself contain semicolons.
// "0000-99;0;_" gives the body "0000-99", literals not saved and "_" as blank.
void MaskEdit::setEditMask(const QString &mask)
{
    m_mask = mask;
    m_positions.clear();
    QString body = mask;
    m_saveLiterals = true;
    m_blank = u'_';
    const QStringList parts = mask.split(u';');
    if (parts.size() >= 3) {
        const QString blank = parts.at(parts.size() - 1);
        m_blank = blank.isEmpty() ? QChar(u' ') : blank.at(0);
        m_saveLiterals = parts.at(parts.size() - 2) != u"0";
        body = parts.mid(0, parts.size() - 2).join(u';');
    } else if (parts.size() == 2) {
        m_saveLiterals = parts.at(1) != u"0";
        body = parts.at(0);
    }
    // No positions are left, so isMasked() is false and the edit behaves as a plain one.
    if (body.isEmpty()) {
        setInputMask(QString());
        return;
    }

    // Characters with a meaning in Qt's mask syntax; as literals they need a backslash in front.
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    QString qtMask;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        auto input = [&](QChar qt, bool required) {
            qtMask += qt;
            m_positions << Position { false, required, QChar() };
        };
        auto literal = [&](QChar ch) {
            if (qtSpecial.contains(ch))
                qtMask += u'\\';
            qtMask += ch;
            m_positions << Position { true, false, ch };
        };
        switch (c.unicode()) {
        // Qt's digits work the other way round: there 9 demands a digit and 0 permits one. The
        // body "0000-99" becomes "9999-00".
        case u'0':
            input(u'9', true);
            break;
        case u'9':
            input(u'0', false);
            break;
        case u'#':
            input(u'#', false);
            break;
        case u'L':
            input(u'A', true);
            break;
        case u'l':
            input(u'a', false);
            break;
        case u'A':
            input(u'N', true);
            break;
        case u'a':
            input(u'n', false);
            break;
        case u'C':
            input(u'X', true);
            break;
        case u'c':
            input(u'x', false);
            break;
        case u'!':
            break;
        case u'>':
            // Case switches go into the Qt mask but add no position, because they show no
            // character.
            if (i + 1 < body.size() && body.at(i + 1) == u'<') {
                qtMask += u'!';
                ++i;
            } else {
                qtMask += u'>';
            }
            break;
        case u'<':
            qtMask += u'<';
            break;
        case u'\\':
            if (i + 1 < body.size())
                literal(body.at(++i));
            break;
        case u'_':
            literal(u' ');
            break;
        default:
            literal(c);
            break;
        }
    }
    setInputMask(qtMask + u';' + m_blank);
}

QString MaskEdit::editText() const
{
    return isMasked() ? displayText() : QLineEdit::text();
}

// Each input position yields one character, a space when unfilled, so the length stays constant.
// With the body "0000-99" and only 2024 typed, "2024-__" is returned as "2024-" and two spaces
// when literals are saved, and without the hyphen otherwise.
QString MaskEdit::text() const
{
    if (!isMasked())
        return QLineEdit::text();
    const QString shown = displayText();
    QString out;
    for (int i = 0; i < m_positions.size(); ++i) {
        const QChar c = i < shown.size() ? shown.at(i) : m_blank;
        if (m_positions.at(i).literal) {
            if (m_saveLiterals)
                out += m_positions.at(i).ch;
        } else {
            out += c == m_blank ? QChar(u' ') : c;
        }
    }
    return out;
}

void MaskEdit::setText(const QString &text)
{
    if (!isMasked()) {
        QLineEdit::setText(text);
        return;
    }
    int inputs = 0;
    for (const Position &p : m_positions)
        inputs += p.literal ? 0 : 1;
    QString shown;
    // Equal length means the text has a character for each literal; the mask's own literals are
    // used in their place. Otherwise "202405" under "0000-99" is shown as "2024-05"; missing
    // characters become blanks and surplus ones are dropped.
    if (text.size() == m_positions.size()) {
        for (int i = 0; i < m_positions.size(); ++i) {
            const Position &p = m_positions.at(i);
            const QChar c = text.at(i);
            shown += p.literal ? p.ch : (c == u' ' ? m_blank : c);
        }
    } else {
        // The value without literals (or shorter): fills the input positions in order.
        int k = 0;
        for (const Position &p : m_positions) {
            if (p.literal) {
                shown += p.ch;
                continue;
            }
            const QChar c = k < text.size() ? text.at(k) : m_blank;
            ++k;
            shown += c == u' ' ? m_blank : c;
        }
        Q_UNUSED(inputs);
    }
    QLineEdit::setText(shown);
}

bool MaskEdit::isBlank() const
{
    if (!isMasked())
        return QLineEdit::text().isEmpty();
    const QString shown = displayText();
    for (int i = 0; i < m_positions.size(); ++i)
        if (!m_positions.at(i).literal && i < shown.size() && shown.at(i) != m_blank && shown.at(i) != u' ')
            return false;
    return true;
}

// A space counts as blank too, matching text() and setText(). Without a mask there are no
// positions and the result is true.
bool MaskEdit::fitsMask() const
{
    const QString shown = displayText();
    for (int i = 0; i < m_positions.size(); ++i) {
        const Position &p = m_positions.at(i);
        if (p.required && (i >= shown.size() || shown.at(i) == m_blank || shown.at(i) == u' '))
            return false;
    }
    return true;
}

void MaskEdit::validateEdit()
{
    // Typing sets isModified() and QLineEdit::setText() resets it, so a value put in by code is
    // not refused when the edit is left untouched.
    if (!isMasked() || !isModified() || fitsMask())
        return;
    // Back to the edit once the error has been shown, as the original keeps the user in it.
    QTimer::singleShot(0, this, [this] { setFocus(); });
    throw MaskError(QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
}

void MaskEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The check may throw, and an exception must not pass through Qt's event delivery, so guard()
    // catches it here.
    guard(this, [this] { validateEdit(); });
}

} // namespace insa::widgets
