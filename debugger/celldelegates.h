#pragma once
// Editors of the command table's Addr and Data cells. Both write every change of the
// open editor into the table at once (keeping the cursor where it was) and turn
// Return, Enter and the loss of focus into a final write followed by signals.

#include <QStyledItemDelegate>

namespace talquist {

class AddrDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    void enterdata();
    void AfterCommitData();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class DataDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    void enterdata();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace talquist
