/*
 * Turns a caught exception into a Korean sentence for the user and a block of technical lines, and
 * shows both in a modal dialog. ShowError drives it: the constructor builds the controls and has
 * fill sort the exception by type, then execute rolls back an open transaction and runs the
 * dialog. Database errors get their sentence from MapOracleError by native error number, other
 * types from the handlers in fill. During static initialization the code also registers itself as
 * the fallback for errors reported elsewhere.
 */
#include "framework/forms/FrmError.h"

#include "framework/lib/DataModule.h"
#include "platform/data/Errors.h"
#include "platform/db/DbError.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MaskEdit.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <cxxabi.h>
#include <memory>
#include <new>
#include <typeinfo>

namespace {

// Demangles the runtime type name for the details. The demangler allocates its result with malloc,
// hence the free deleter; if demangling fails, the raw name is returned.
QString typeNameOf(const std::type_info &type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

QString messageLine(const QString &message)
{
    QString m = message;
    while (!m.isEmpty() && m.back().isSpace())
        m.chop(1);
    // The pair is replaced first; otherwise each CR LF would end up as two line breaks.
    m.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return QStringLiteral("☞ Message : ") + m;
}

// Drops the prefix up to the first colon and the blank after it. In "ORA-20001: Closed" the colon
// is at index 9, so the text from index 11, "Closed", remains.
QString ownMessage(const QString &message)
{
    return message.mid(message.indexOf(u':') + 2);
}

// Shows errors that no open standard form can take.
const bool g_fallbackInstalled = [] {
    // The reporter's object argument is ignored, so a dialog opened this way has no owner widget.
    insa::widgets::ErrorReporter::setFallback(
        [](QObject *, std::exception_ptr error) { TFrmError::ShowError(nullptr, error); });
    // The value means nothing; it only lets the registration run as the initializer of a constant.
    return true;
}();

} // namespace

TFrmError::TFrmError(QWidget *owner, const TTransactionDesc &desc, std::exception_ptr error)
    : QDialog(owner)
    , m_desc(desc)
{
    Q_UNUSED(g_fallbackInstalled);
    setObjectName(QStringLiteral("FrmError"));
    setWindowTitle(QStringLiteral("Error Message"));
    setFont(QFont(QStringLiteral("굴림체")));
    setFixedSize(510, CollapsedHeight);

    lbl_Message = new QLabel(this);
    lbl_Message->setObjectName(QStringLiteral("lbl_Message"));
    lbl_Message->setWordWrap(true);
    lbl_Message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbl_Message->setGeometry(50, 5, 450, 72);

    btnOk = new QPushButton(QStringLiteral("확인"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnOk->setGeometry(245, 86, 80, 26);
    btnPrint = new QPushButton(QStringLiteral("인쇄"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setGeometry(330, 86, 80, 26);
    btnInfo = new QPushButton(QStringLiteral("정보 >>"), this);
    btnInfo->setObjectName(QStringLiteral("btnInfo"));
    // The button's "tag" property holds the state of the dialog: 0 collapsed, 1 expanded.
    btnInfo->setProperty("tag", 0);
    btnInfo->setGeometry(415, 86, 85, 26);

    MemoError = new QPlainTextEdit(this);
    MemoError->setObjectName(QStringLiteral("MemoError"));
    MemoError->setReadOnly(true);
    QPalette p = MemoError->palette();
    p.setColor(QPalette::Base, Qt::white);
    MemoError->setPalette(p);
    // The memo starts exactly at the collapsed height, 121, so it lies below the visible area
    // until the dialog grows to 212. Its height is 212 - 121 - 5 = 86, which leaves a margin of 5
    // at the bottom.
    MemoError->setGeometry(5, CollapsedHeight, 500, ExpandedHeight - CollapsedHeight - 5);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnInfo, &QPushButton::clicked, this, &TFrmError::btnInfoClick);
    connect(btnPrint, &QPushButton::clicked, this, &TFrmError::btnPrintClick);

    // Must come last, since it writes into the label and the memo created above.
    fill(error);
}

// Rethrows the stored exception so that the catch clauses can pick it by type. The pointer must
// hold an exception, because rethrowing a null one is undefined. Each branch adds to m_lines for
// the memo and sets m_sentence for the label.
void TFrmError::fill(std::exception_ptr error)
{
    m_lines.clear();
    // Shared by the handlers of non-database errors. A null sentence, as QString() gives, means
    // there is no fixed wording, and the type name and the exception's own text stand in for it.
    auto other = [this](const std::exception &e, const QString &sentence) {
        m_lines << QString() << QStringLiteral("☞ ErrorCode : $") + typeNameOf(typeid(e))
                << messageLine(QString::fromUtf8(e.what()));
        m_sentence = sentence.isNull() ? typeNameOf(typeid(e)) + u'\r' + QString::fromUtf8(e.what()) : sentence;
    };
    try {
        // The first matching handler wins, so the general std::exception handler has to stay
        // behind the specific ones.
        std::rethrow_exception(error);
    } catch (const insa::db::DbError &e) {
        if (e.entries().isEmpty()) {
            m_sentence = QStringLiteral("데이터베이스 오류 입니다.");
            m_lines << messageLine(e.message());
        }
        // Entries without a native code are skipped. With several coded entries the details list
        // each of them, while the label keeps the sentence of the last one.
        for (const insa::db::DbErrorEntry &entry : e.entries()) {
            if (entry.nativeCode == 0)
                continue;
            m_sentence = MapOracleError(entry.nativeCode, entry.message);
            m_lines << QString() << QStringLiteral("☞ ErrorCode : $") + entry.typeName << messageLine(entry.message)
                    << QStringLiteral("☞ NativeError : %1").arg(entry.nativeCode);
        }
    } catch (const insa::data::ConvertError &e) {
        other(e, QStringLiteral("문자열의 형식이 올바르지 않습니다."));
    } catch (const insa::data::DivideByZero &e) {
        other(e, QStringLiteral("0으로 나누기를 할 수 없습니다."));
    } catch (const insa::widgets::MaskError &e) {
        other(e, QStringLiteral("입력한 값의 형식이 올바르지 않습니다.\r입력값을 확인하십시오."));
    } catch (const std::bad_alloc &e) {
        other(e,
            QStringLiteral(
                "메모리가 부족하여 작업을 계속할 수 없습니다. \r다른 프로그램이나 윈도우를 종료한 후에 작업을 "
                "계속하십시오."));
    } catch (const std::domain_error &e) {
        // The exact decimal arithmetic reports a division by zero as a domain error.
        const bool division
            = QString::fromUtf8(e.what()).contains(QLatin1String("division by zero"), Qt::CaseInsensitive);
        // A domain error of another kind passes a null sentence and so shows its type and text.
        other(e, division ? QStringLiteral("0으로 나누기를 할 수 없습니다.") : QString());
    } catch (const std::exception &e) {
        other(e, QString());
    } catch (...) {
        // Reached by thrown objects not derived from std::exception, which offer no text to show.
        m_lines << QString() << QStringLiteral("☞ ErrorCode : $Exception")
                << messageLine(QStringLiteral("Unknown error"));
        m_sentence = QStringLiteral("Exception\rUnknown error");
    }
    // Sentences separate lines with "\r"; the label needs "\n". The replacement works on a copy,
    // so sentence() still returns the "\r" form.
    lbl_Message->setText(QString(m_sentence).replace(u'\r', u'\n'));
    MemoError->setPlainText(details());
}

QString TFrmError::details() const
{
    return m_lines.join(u'\n');
}

void TFrmError::MapOracleError(int n, const QString &message, QString &sentence)
{
    sentence = MapOracleError(n, message);
}

// The tests run from top to bottom and the first match returns; a number that matches none gets
// the general sentence at the end. Sentences may contain "\r" as a line break.
QString TFrmError::MapOracleError(int n, const QString &message)
{
    if (n == 1)
        return QStringLiteral("같은 키값을 가지는 자료가 이미 존재합니다.");
    if (n == 54)
        return QStringLiteral("다른 사용자가 같은 자료로 작업하고 있습니다. 잠시후에 다시 시도해 보십시오");
    // For these numbers the database's own text, without its prefix, tells the user more than a
    // fixed sentence.
    if (n == 911 || n == 1401 || (n >= 1800 && n <= 1899))
        return ownMessage(message);
    if (n == 942)
        return QStringLiteral("데이타베이스 테이블이 존재하지 않습니다.");
    if (n == 1005)
        return QStringLiteral("비밀번호가 올바르지 않습니다.");
    if (n == 1017)
        return QStringLiteral("사용자 ID나 비밀번호가 올바르지 않습니다.");
    if (n == 1400 || n == 1407)
        return QStringLiteral("자료를 저장할 수 없습니다\r반드시 입력해야 하는 값을 넣지 않았습니다.");
    if (n == 2291)
        return QStringLiteral("자료를 저장할 수 없습니다\r이 자료가 참조해야 하는 기본자료가 없습니다.");
    if (n == 2292)
        return QStringLiteral("자료를 수정하거나 삭제할 수 없습니다.\r이 자료를 참조하고 있는 자료가 있습니다.");
    if (n == 3113 || n == 3114)
        return QStringLiteral("서버와의 연결이 끊어졌습니다.\r 프로그램을 종료한 후에 다시 로그인하십시오.");
    if ((n >= 12150 && n <= 12285) || (n >= 12500 && n <= 12699))
        return QStringLiteral("네트워크가 올바르게 동작하는지 확인하고 네트워크설정이 올바른지 확인하십시오.");
    // Oracle reserves this range for errors raised by application code, so the message is already
    // worded for the user.
    if (n >= 20000 && n <= 20999) {
        // The text the stored code raised, without the error stack's further "ORA" lines; a
        // message without such a line is taken to its end.
        const QString rest = ownMessage(message);
        const int ora = rest.indexOf(QLatin1String("ORA"));
        return ora < 0 ? rest : rest.left(ora);
    }
    return QStringLiteral("데이터베이스 오류입니다.\r") + QStringLiteral("사용절차대로 정확하게 작업을 하였는지,")
        + QString(17, u' ') + u'\r' + QStringLiteral("자료를 올바르게 입력했는지 확인하십시오.") + QString(15, u' ')
        + u'\r' + QStringLiteral("그래도 오류가 계속 있으면 시스템관리자에게 문의하십시오");
}

// Switches between the two heights. Size, caption and tag have to change together, as the next
// click reads only the tag.
void TFrmError::btnInfoClick()
{
    if (btnInfo->property("tag").toInt() == 0) {
        setFixedSize(510, ExpandedHeight);
        btnInfo->setText(QStringLiteral("정보 <<"));
        btnInfo->setProperty("tag", 1);
    } else {
        setFixedSize(510, CollapsedHeight);
        btnInfo->setText(QStringLiteral("정보 >>"));
        btnInfo->setProperty("tag", 0);
    }
}

// Prints the memo's text on the default printer without a print dialog. Whether or not it
// succeeds, the error dialog closes afterwards.
void TFrmError::btnPrintClick()
{
    QPrinter printer;
    bool printed = false;
    if (insa::widgets::Dialogs::instance().defaultPrinter(&printer)) {
        QPainter painter;
        if (painter.begin(&printer)) {
            QFont f(QStringLiteral("굴림체"), 11);
            painter.setFont(f);
            const QRect page = painter.viewport().adjusted(40, 40, -40, -40);
            painter.drawText(page, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, MemoError->toPlainText());
            // Counts as printed only when the painter also finishes successfully; having no
            // printer or failing to begin leaves the flag false and brings up the message.
            printed = painter.end();
        }
    }
    if (!printed)
        insa::widgets::Dialogs::instance().messageBox(this, QMessageBox::Critical, QApplication::applicationName(),
            QStringLiteral("Error Printing ListView"), QMessageBox::Ok, QMessageBox::Ok);
    accept();
}

void TFrmError::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // The icon covers x from 5 to 37 and so stays clear of the label, which begins at 50.
    p.drawPixmap(5, 5, icon.pixmap(32, 32));
}

int TFrmError::execute()
{
    // The failed transaction is rolled back before the dialog waits for the user: its locks (on
    // SQLite the write lock of the whole database) would otherwise block every other workstation
    // for as long as the dialog stays open.
    if (frmZZD000 && frmZZD000->dbsDB().inTransaction())
        frmZZD000->dbsDB().rollback();
    return insa::widgets::Dialogs::instance().execDialog(this);
}

void TFrmError::ShowError(QWidget *owner, std::exception_ptr error)
{
    // The constructor has already turned the exception into text before execute touches the
    // transaction, so the rollback cannot alter what is shown.
    TFrmError dialog(owner, SharedTransDesc, error);
    dialog.execute();
}
