#pragma once

// The plain controls of the screens, named by prefix: edit (edt), memo (mmo), label (lbl, wlb),
// check box (chk), button (bbt, sbt) and date picker (dtp). They add nothing but a kind that the
// forms can tell apart from the line edits inside other widgets.

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace insa::widgets {

class Edit : public QLineEdit
{
    Q_OBJECT
public:
    explicit Edit(QWidget *parent = nullptr)
        : QLineEdit(parent)
    {
    }
};

class Memo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit Memo(QWidget *parent = nullptr)
        : QPlainTextEdit(parent)
    {
    }
    QString text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }
};

class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr)
        : QLabel(parent)
    {
    }
};

class CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit CheckBox(QWidget *parent = nullptr)
        : QCheckBox(parent)
    {
    }
};

class Button : public QPushButton
{
    Q_OBJECT
public:
    explicit Button(QWidget *parent = nullptr)
        : QPushButton(parent)
    {
    }
};

// Date picker: shows and returns dates as 'YYYY-MM-DD'.
class DatePicker : public QDateEdit
{
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);
    QString dateText() const { return date().toString(QStringLiteral("yyyy-MM-dd")); }
    void setDateText(const QString &text);
};

} // namespace insa::widgets
