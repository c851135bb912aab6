#pragma once

#include "platform/widgets/Dialogs.h"

#include <QDialog>
#include <QList>
#include <QPrinter>
#include <QStringList>
#include <functional>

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
    // The printer dialog's next answer: chosen (true) or cancelled; or a PDF file chosen in it.
    void answerPrinter(bool ok) { m_printer << PrinterAnswer { ok, QString() }; }
    void answerPrinterFile(const QString &pdfPath) { m_printer << PrinterAnswer { true, pdfPath }; }
    // How often the printer dialog was shown.
    int printerDialogs() const { return m_printerDialogs; }
    // The default printer prints into this PDF file ("" : there is no default printer).
    void setDefaultPrinterFile(const QString &pdfPath) { m_printerFile = pdfPath; }
    // Program dialogs (execDialog) are handed to the next queued function, which returns the
    // dialog's result; without one they are recorded and closed with QDialog::Accepted.
    void answerDialog(std::function<int(QDialog &)> answer) { m_dialogAnswers << std::move(answer); }
    // Class names of the program dialogs shown, in order.
    const QStringList &dialogs() const { return m_dialogs; }
    // Texts of the wait windows shown, and whether one is showing.
    const QStringList &waitTexts() const { return m_waitTexts; }
    bool waitWindowShown() const { return m_waitShown; }
    int lastProgress() const { return m_progress; }

    const QList<Shown> &shown() const { return m_shown; }
    // Called with each message box as it is shown, so that a test can look at the screen behind it.
    void whenShown(std::function<void(const Shown &)> look) { m_whenShown = std::move(look); }
    QStringList texts() const
    {
        QStringList out;
        for (const Shown &s : m_shown)
            out << s.text;
        return out;
    }
    void clear()
    {
        m_shown.clear();
        m_dialogs.clear();
        m_waitTexts.clear();
    }

    QMessageBox::StandardButton messageBox(QWidget *, QMessageBox::Icon icon, const QString &caption,
        const QString &text, QMessageBox::StandardButtons, QMessageBox::StandardButton defaultButton) override
    {
        m_shown << Shown { icon, caption, text, defaultButton };
        if (m_whenShown)
            m_whenShown(m_shown.last());
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return defaultButton == QMessageBox::NoButton ? QMessageBox::Ok : defaultButton;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return nextFile(); }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return nextFile(); }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return nextFile(); }
    bool printerDialog(QWidget *, QPrinter *printer) override
    {
        ++m_printerDialogs;
        if (m_printer.isEmpty())
            return false;
        const PrinterAnswer answer = m_printer.takeFirst();
        if (!answer.pdfPath.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(answer.pdfPath);
        }
        return answer.ok;
    }
    bool defaultPrinter(QPrinter *printer) override
    {
        if (m_printerFile.isEmpty())
            return false;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_printerFile);
        return true;
    }
    int execDialog(QDialog *dialog) override
    {
        m_dialogs << QString::fromLatin1(dialog->metaObject()->className());
        if (!m_dialogAnswers.isEmpty())
            return m_dialogAnswers.takeFirst()(*dialog);
        return QDialog::Accepted;
    }
    void showWaitWindow(const QString &text) override
    {
        m_waitTexts << text;
        m_waitShown = true;
    }
    void setWaitProgress(int done, int) override { m_progress = done; }
    void hideWaitWindow() override { m_waitShown = false; }

private:
    struct PrinterAnswer
    {
        bool ok;
        QString pdfPath;
    };
    QString nextFile() { return m_files.isEmpty() ? QString() : m_files.takeFirst(); }

    QList<QMessageBox::StandardButton> m_answers;
    QStringList m_files;
    QList<PrinterAnswer> m_printer;
    int m_printerDialogs = 0;
    QList<Shown> m_shown;
    std::function<void(const Shown &)> m_whenShown;
    QString m_printerFile;
    QList<std::function<int(QDialog &)>> m_dialogAnswers;
    QStringList m_dialogs;
    QStringList m_waitTexts;
    bool m_waitShown = false;
    int m_progress = 0;
};

} // namespace insa::test
