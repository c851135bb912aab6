#pragma once

#include <QLineEdit>
#include <QString>
#include <QVector>
#include <stdexcept>

namespace insa::widgets {

// The text of a masked edit does not fit its mask (a required position is blank).
class MaskError : public std::runtime_error
{
public:
    explicit MaskError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// Masked edit (med) with the Delphi edit-mask syntax "mask;save literals;blank character":
// "0" required digit, "9" optional digit, "#" digit or sign, "L"/"l" letter, "A"/"a" letter or
// digit, "C"/"c" any character (upper case: required), ">" "<" case conversion, "\" a literal,
// anything else a literal. "9999-99;0;_" keeps the literals out of text(); "9999-99-99;1;_"
// keeps them in.
//
// text() is the value: literals only when they are saved, unfilled positions as blanks
// ("    -  -  " for an empty date with saved literals). editText() is what the edit shows: the
// literals and the blank character at unfilled positions. Without a mask both are the plain text.
class MaskEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskEdit(QWidget *parent = nullptr);

    const QString &editMask() const { return m_mask; }
    void setEditMask(const QString &mask);
    bool isMasked() const { return !m_positions.isEmpty(); }

    // The value (hides QLineEdit::text; call through MaskEdit).
    QString text() const;
    // Accepts the value with or without literals, or the edit text.
    void setText(const QString &text);
    QString editText() const;
    // True when no input position is filled.
    bool isBlank() const;
    // False when a required position is blank.
    bool fitsMask() const;
    // Throws MaskError when the text was changed and does not fit the mask; the edit keeps the
    // focus in that case (checked when the edit is left).
    void validateEdit();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Position
    {
        bool literal = false;
        bool required = false;
        QChar ch; // the literal
    };

    QString m_mask;
    QVector<Position> m_positions;
    bool m_saveLiterals = true;
    QChar m_blank = u'_';
};

} // namespace insa::widgets
