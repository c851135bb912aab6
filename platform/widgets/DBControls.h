#pragma once

// Data-aware controls bound to one field of a DataSet: edit (ded), combo box (dcb), memo (dmm)
// and check box (dck). Typing into a control of a browsing dataset puts it into edit state; the
// input reaches the field when the control is left or the dataset posts.

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/FieldLink.h"
#include "platform/widgets/MaskEdit.h"

namespace insa::widgets {

class DBEdit : public MaskEdit
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);
    void setDataField(data::DataSet *dataSet, const QString &fieldName) { m_link->setDataField(dataSet, fieldName); }
    FieldLink *link() const { return m_link; }
    data::Field *field() const { return m_link->field(); }
    // Writes pending input into the field.
    void updateField();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();

    FieldLink *m_link;
    bool m_dirty = false;
    bool m_holdText = false;
};

class DBComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit DBComboBox(QWidget *parent = nullptr);
    void setDataField(data::DataSet *dataSet, const QString &fieldName) { m_link->setDataField(dataSet, fieldName); }
    FieldLink *link() const { return m_link; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void showField();

    FieldLink *m_link;
    bool m_readOnly = false;
    bool m_updating = false;
};

class DBMemo : public Memo
{
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);
    void setDataField(data::DataSet *dataSet, const QString &fieldName) { m_link->setDataField(dataSet, fieldName); }
    FieldLink *link() const { return m_link; }
    void updateField();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();

    FieldLink *m_link;
    bool m_dirty = false;
    bool m_updating = false;
};

class DBCheckBox : public CheckBox
{
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    void setDataField(data::DataSet *dataSet, const QString &fieldName) { m_link->setDataField(dataSet, fieldName); }
    FieldLink *link() const { return m_link; }
    // The field's values for checked and unchecked ("Y" and "N" unless set).
    void setValues(const QString &checked, const QString &unchecked);
    const QString &valueChecked() const { return m_checked; }
    const QString &valueUnchecked() const { return m_unchecked; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

protected:
    void nextCheckState() override;

private:
    void showField();

    FieldLink *m_link;
    QString m_checked = QStringLiteral("Y");
    QString m_unchecked = QStringLiteral("N");
    bool m_readOnly = false;
};

} // namespace insa::widgets
