#pragma once

#include "framework/forms/RecordForm.h"

#include <QStringList>

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
class Grid;
} // namespace insa::widgets

// The pay item catalogues (allowances QD020MS, deductions QD030MS): one row per 4-character item
// code, kept in a list with its input panel below. Both screens check and write the same way and
// refuse to delete an item that fixed items or pay results use; the allowance screen adds its
// flags and search condition. Reserved to the HR department.
class TfrmItemCatalogue : public TfrmRecordForm
{
    Q_OBJECT
public:
    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

protected:
    struct Catalogue
    {
        QString table; // QD020MS
        QString prefix; // ALLW: ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD
        QString word; // "지급": "지급코드", "지급명"
        QString itemWord; // "지급항목" in the refusal to delete
        QStringList usedBy; // tables whose rows keep an item
        QStringList columns; // the written columns besides the code, in order
    };
    TfrmItemCatalogue(QWidget *parent, Catalogue catalogue);

    // The list's statement; the screen's search condition goes before the order.
    virtual QString SearchSQL() const;
    // The form's shared handlers (InitFormControls); a screen with look-ups names its templates.
    virtual void InitControls();
    // Further checks of a save (after the name and the sort position); false refuses.
    virtual bool CheckSave() { return true; }
    // The code, name and sort position edits; the screen builds them into panInput.
    insa::widgets::DBEdit *dedCODE = nullptr;
    insa::widgets::DBEdit *dedNAME = nullptr;
    insa::widgets::DBEdit *dedSORT_ORD = nullptr;
    QString field(const char *stem) const;

private:
    bool used(const QString &code) const;

    Catalogue m_catalogue;
};
