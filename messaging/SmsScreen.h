#pragma once

#include "framework/forms/ZZI000.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MemGrid.h"

#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QVector>
#include <utility>

class QGridLayout;
class QGroupBox;
class QProgressBar;
class QRadioButton;
class QVBoxLayout;

namespace insa::db {
class Connection;
}

namespace insa::messaging {

// A control of the messaging screens with its component name and, for buttons and labels, its
// caption.
template <class T> T *make(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *w = new T(parent);
    w->setObjectName(name);
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_base_of_v<QLabel, T>)
        if (!text.isEmpty())
            w->setText(text);
    return w;
}

// The recipient grid's "성별": the name of the sex code the column holds ('M' "남", 'F' "여"),
// empty for anything else.
QString sexNameSql(const QString &column);

} // namespace insa::messaging

// The name in the kinds' headings ("[하린서하산리조트]" and the like) unless information value M2
// gives another.
inline const QString kSmsHeadingName = QStringLiteral("하린서하산리조트");

// A message kind of an SMS screen: its radio, the templates it browses and saves under, the
// heading it puts into the message, and how its messages are handed over.
struct SmsKind
{
    explicit SmsKind(QString caption_, QString browseOnChoose_ = {}, QString browseOnOpen_ = {}, QString saveKind_ = {},
        QString heading_ = {}, QString useHeading_ = {}, QString handOverKind_ = {}, QString footer_ = {},
        bool ownText_ = false)
        : caption(std::move(caption_))
        , browseOnChoose(std::move(browseOnChoose_))
        , browseOnOpen(std::move(browseOnOpen_))
        , saveKind(std::move(saveKind_))
        , heading(std::move(heading_))
        , useHeading(std::move(useHeading_))
        , handOverKind(std::move(handOverKind_))
        , footer(std::move(footer_))
        , ownText(ownText_)
    {
    }

    QString caption;
    QString browseOnChoose; // template kind read when the kind is chosen with the box shown
    QString browseOnOpen; // template kind read when the box is opened with the kind chosen
    QString saveKind; // template kind a saved message gets (empty: none)
    QString heading; // replaces the message when the kind is chosen (empty: the message stays)
    QString useHeading; // put with CR LF in front of a template that "사용" copies
    QString handOverKind; // fixed hand-over kind; empty: "S" or "L" by the finished message's bytes
    QString footer; // appended after CR LF to every message of the kind
    bool ownText = false; // each recipient gets the text of their grid column 3
};

// What differs between the SMS screens apart from their searches and placeholders.
struct SmsScreenSetup
{
    QVector<insa::widgets::MemColumn> columns; // the recipient grid, column 0 the tick
    QVector<SmsKind> kinds; // rbtn_01.. in order; the first is chosen at start
    QString counterName; // the byte counter label
    QString individualCaption; // the frame of the individual add and delete
    QString nextCaption, useCaption, saveCaption;
    bool ownTemplatesOnOpen = false; // opening the box reads the user's own templates only
};

// The base of both SMS screens: the recipient grid with its tick column, "전체 선택/해제", "취소",
// the individual add and delete, the worksheet import, the message with its byte counter and
// kinds, the template box, the callback number and the send, which hands each ticked recipient's
// finished message to PR_QMI010_01 on ORAHXConn. Reads run on ORAHXConn (dbsDB when the main
// window has not opened it), template writes on dbsDB.
class SmsScreen : public TfrmZZI000
{
    Q_OBJECT
public:
    explicit SmsScreen(const SmsScreenSetup &setup, QWidget *parent = nullptr);

    void FormCreate() override;

    // Search controls of the derived screen go here (above the grid).
    QVBoxLayout *searchLayout() const { return m_searchLayout; }
    // Further controls of the derived screen go here (below the send button).
    QVBoxLayout *extraLayout() const { return m_extraLayout; }

    insa::widgets::MemGrid *RealGrid1 = nullptr;
    insa::widgets::CheckBox *CheckBox1 = nullptr;
    insa::widgets::Label *Label2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    insa::widgets::Button *Button2 = nullptr;
    insa::widgets::Button *SpeedButton3 = nullptr;
    insa::widgets::Edit *ed_pname = nullptr;
    insa::widgets::Edit *ed_pphone = nullptr;
    insa::widgets::Button *Button4 = nullptr;
    insa::widgets::Button *Button5 = nullptr;
    insa::widgets::Memo *mm_msg = nullptr;
    insa::widgets::Label *counter = nullptr; // Label6 or Label8
    QList<QRadioButton *> kindRadios; // rbtn_01..
    insa::widgets::CheckBox *CheckBox2 = nullptr;
    insa::widgets::Memo *mm_msgbox = nullptr;
    insa::widgets::Button *SpeedButton5 = nullptr;
    insa::widgets::Button *SpeedButton6 = nullptr;
    insa::widgets::Button *SpeedButton2 = nullptr;
    insa::widgets::Button *SpeedButton4 = nullptr;
    insa::widgets::Edit *ed_cbNo = nullptr;
    insa::widgets::Button *SpeedButton1 = nullptr;
    insa::widgets::Label *lblNotice = nullptr;

    // Handlers.
    void CheckBox1Click();
    void SpeedButton3Click();
    void Button4Click();
    void Button5Click();
    void Button2Click();
    void mm_msgChange();
    void rbtn_01Click();
    void CheckBox2Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton1Click();

    // The chosen kind's index.
    int kindIndex() const;
    // The SMS database (ZADOZARConn), opened through the main window when needed; throws DbError
    // when there is none.
    static insa::db::Connection &smsDb();
    // The connection of the reads (ORAHXConn, or dbsDB when the main window has none open).
    static insa::db::Connection &readDb();

    // True while the grid holds an imported worksheet (row 0 its titles).
    bool gridFromSheet() const { return m_fromSheet; }

protected:
    // The replacements of the placeholders for one grid row (keys without the "@").
    virtual QHash<QChar, QString> placeholders(int row) const = 0;
    // Fills the grid with a search's rows, each with "N" in front; the count label says how many.
    void fillGrid(const QList<QStringList> &rows);
    // The search frame "조회조건" above the grid; its controls go on the returned grid layout.
    QGridLayout *addSearchFrame();
    // A mode radio and a choice list of the search frame.
    QRadioButton *searchRadio(const char *name, const QString &caption);
    insa::widgets::ComboBox *searchCombo(const char *name, int minimumWidth);
    // A message box with its caption and icon, through the Dialogs service.
    QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::Ok);
    bool isTicked(int row) const;
    void setTicks(bool ticked);

private:
    void loadCallbackNumber();
    void showTemplates(const QString &kind, bool newestFirst, bool ownOnly);
    void showCurrentTemplate();
    void toggleTick(const QModelIndex &index);
    bool gridEditing() const;

    SmsScreenSetup m_setup;
    QVBoxLayout *m_searchLayout = nullptr;
    QVBoxLayout *m_extraLayout = nullptr;
    QGroupBox *m_searchFrame = nullptr;
    bool m_fromSheet = false;
    struct Template
    {
        qint64 seqNo;
        QString memo;
    };
    QList<Template> m_templates;
    int m_templateIndex = -1;
};
