#pragma once

#include "framework/forms/ZQI020.h"

#include <QDialog>
#include <QString>
#include <exception>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The error dialog: a Korean sentence for the kind of error, the technical details in a memo
// shown by "정보 >>", printing of the details, and the rollback of the transaction open on the
// shared connection, done before the dialog shows so that no lock is held while it waits.
class TFrmError : public QDialog
{
    Q_OBJECT
public:
    static constexpr int CollapsedHeight = 121;
    static constexpr int ExpandedHeight = 212;

    TFrmError(QWidget *owner, const TTransactionDesc &desc, std::exception_ptr error);

    // Rolls back an open transaction of dbsDB, then shows the dialog modally.
    int execute();
    // Creates, rolls back and shows in one call (the standard form's error handler).
    static void ShowError(QWidget *owner, std::exception_ptr error);

    // The sentence for an error number of the original database and its message.
    static void MapOracleError(int nativeError, const QString &message, QString &sentence);
    static QString MapOracleError(int nativeError, const QString &message);

    // The sentence as filled (line breaks as "\r") and the details' text.
    const QString &sentence() const { return m_sentence; }
    QString details() const;

    QLabel *lbl_Message = nullptr;
    QPlainTextEdit *MemoError = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnInfo = nullptr;

public Q_SLOTS:
    void btnInfoClick();
    void btnPrintClick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fill(std::exception_ptr error);

    TTransactionDesc m_desc;
    QString m_sentence;
    QStringList m_lines;
};
