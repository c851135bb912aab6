#pragma once

#include "platform/widgets/Dialogs.h"

#include <QList>
#include <QStringList>

namespace insa::test {

// Scripted answers for every dialog; installed for its lifetime. Each message box is recorded
// (icon, caption, text) and answered with the next queued button, or with its default button
// when none is queued. File dialogs return queued paths ("" when none is queued).
class ScriptedDialogs : public widgets::Dialogs
{
public:
    struct Shown
    {
        QMessageBox::Icon icon;
        QString caption;
        QString text;
        QMessageBox::StandardButton defaultButton;
    };

    ScriptedDialogs() { widgets::Dialogs::setInstance(this); }
    ~ScriptedDialogs() override { widgets::Dialogs::setInstance(nullptr); }

    void answer(QMessageBox::StandardButton button) { m_answers << button; }
    void answerFile(const QString &path) { m_files << path; }
    void answerPrinter(bool ok) { m_printer << ok; }

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const
    {
        QStringList out;
        for (const Shown &s : m_shown)
            out << s.text;
        return out;
    }
    void clear() { m_shown.clear(); }

    QMessageBox::StandardButton messageBox(QWidget *, QMessageBox::Icon icon, const QString &caption, const QString &text,
                                           QMessageBox::StandardButtons, QMessageBox::StandardButton defaultButton) override
    {
        m_shown << Shown{icon, caption, text, defaultButton};
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return defaultButton == QMessageBox::NoButton ? QMessageBox::Ok : defaultButton;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return nextFile(); }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return nextFile(); }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return nextFile(); }
    bool printerDialog(QWidget *, QPrinter *) override { return m_printer.isEmpty() ? false : m_printer.takeFirst(); }

private:
    QString nextFile() { return m_files.isEmpty() ? QString() : m_files.takeFirst(); }

    QList<QMessageBox::StandardButton> m_answers;
    QStringList m_files;
    QList<bool> m_printer;
    QList<Shown> m_shown;
};

} // namespace insa::test
