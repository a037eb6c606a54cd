#pragma once
#include "brokers/mAgentQuery.h"
#include "contracts/AgentNeighbours.h"

#include <QDialog>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class cPrintDoc;
class cPrintPreview;

// The broker list as printed: the columns of a broker kind in the order of the list on screen, their widths and
// header texts, and the pages (title, header row, one table row per broker, footers on the finished pages).
namespace cAgentListPrint {
// The fixed columns of kind 0 (元付業者) or any other kind.
QStringList Columns(int kind);
// The columns by their positions in the broker list's layout (section "Gyosya", code "G"); a missing position is
// 0, equal positions keep the fixed order.
QStringList LoadColumnOrder(const QStringList &columns);
double ColumnWidthMm(const QString &column, int kind);
QString Title(int kind);
// A column's header text: half-width where a narrow form exists.
QString HeaderText(const QString &column);
// A broker row's cell text of a column from the record's fields.
QString CellText(const QString &column, const QVariantMap &record);
// Lays the whole document out from the records; step is called before each row with its index.
void Build(cPrintDoc &doc, const QList<QVariantMap> &records, int kind,
           const std::function<void(int index)> &step = {});
} // namespace cAgentListPrint

// "業者一覧印刷": the broker list in a print preview, printed from its tool bar.
class fAgentPrint : public QDialog, public IAgentPrint
{
    Q_OBJECT
public:
    explicit fAgentPrint(QWidget *parent = nullptr);
    ~fAgentPrint() override;

    // Builds the document of the statement's brokers in its order, then shows the window modally.
    void Document_Print(const mAgentQuery::BoundSql &data1, int gyosyaTab) override;
    // Tests: run in place of the modal wait; the window then closes.
    using ShownHook = std::function<void(fAgentPrint &window)>;
    static void SetShownHook(ShownHook hook);

    const cPrintDoc &Document() const { return *m_doc; }
    void PrintPreviewDocument();

protected:
    // Every way out (閉じる, the title bar, Esc) passes here.
    void done(int result) override;

private:
    std::unique_ptr<cPrintDoc> m_doc;
    cPrintPreview *m_preview = nullptr;
};

// The broker master's print button when the program gives no print of its own: a new window each time.
IAgentPrint &DefaultAgentPrint();
