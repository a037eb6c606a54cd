#include "lists/windows/cEstPrntPanes.h"

#include "lists/mListQueries.h"
#include "ui/cComboDownKey.h"
#include "ui/cRibbon.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

cEstPrntKindBar::cEstPrntKindBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frmBotton"));
    auto *ribbons = new QHBoxLayout(this);
    for (int i : {0, 1, 2, 6}) {
        auto *r = new cRibbon(this);
        r->setObjectName(QStringLiteral("OptPrint(%1)").arg(i));
        r->setText(mListQueries::RibbonCaption(i));
        r->setCheckable(true);
        // The list kind is chosen by the keys too.
        r->SetTabStop(true);
        opt[i] = r;
        ribbons->addWidget(r);
    }
    frAgent = new QFrame(this);
    frAgent->setObjectName(QStringLiteral("frAgent"));
    auto *agent = new QHBoxLayout(frAgent);
    for (int i = 0; i < 2; ++i) {
        auto *r = new cRibbon(frAgent);
        r->setObjectName(QStringLiteral("rbGyousya(%1)").arg(i));
        r->setText(i == 0 ? QStringLiteral("元付業者") : QStringLiteral("客付業者"));
        r->setCheckable(true);
        r->SetTabStop(true);
        gyousya[i] = r;
        agent->addWidget(r);
    }
    gyousya[0]->SetValueQuiet(true);
    owner = new QPushButton(QStringLiteral("オーナー出力"), frAgent);
    owner->setObjectName(QStringLiteral("cmdOwnerOutPut"));
    agent->addWidget(owner);
    ribbons->addWidget(frAgent);
    ssSyubetu = new QLabel(QStringLiteral("種別"), this);
    ssSyubetu->setObjectName(QStringLiteral("ssSyubetu"));
    syubetu = new QComboBox(this);
    syubetu->setObjectName(QStringLiteral("CobSyubetu"));
    syubetu->setAccessibleName(QStringLiteral("種別"));
    ribbons->addWidget(ssSyubetu);
    ribbons->addWidget(syubetu);
    frNukitori = new QFrame(this);
    frNukitori->setObjectName(QStringLiteral("frNukitori"));
    auto *nukiRow = new QHBoxLayout(frNukitori);
    nukiRow->addWidget(new QLabel(QStringLiteral("抜取枚数"), frNukitori));
    nuki = new QComboBox(frNukitori);
    nuki->setObjectName(QStringLiteral("ComNuki"));
    nuki->setAccessibleName(QStringLiteral("抜取枚数"));
    nuki->setEditable(true);
    for (int i = 1; i <= 50; ++i)
        nuki->addItem(QString::number(i));
    // Only digits are typed.
    nuki->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), nuki));
    // The down-arrow key opens the list instead of stepping the page count unseen.
    cComboDownKey::Install(nuki);
    nukiRow->addWidget(nuki);
    nukiRow->addWidget(new QLabel(QStringLiteral("ページ"), frNukitori));
    ribbons->addWidget(frNukitori);
    frGyosya = new QFrame(this);
    frGyosya->setObjectName(QStringLiteral("frGyosya"));
    auto *gyosya = new QHBoxLayout(frGyosya);
    gyosya->addWidget(new QLabel(QStringLiteral("ソート条件"), frGyosya));
    gyosyaSort = new QComboBox(frGyosya);
    gyosyaSort->setObjectName(QStringLiteral("ComGyosya"));
    gyosyaSort->setAccessibleName(QStringLiteral("ソート条件"));
    gyosyaSort->addItems(
        {QStringLiteral("業者TEL"), QStringLiteral("業者名"), QStringLiteral("業者No"), QStringLiteral("フリガナ")});
    sortMode = new QComboBox(frGyosya);
    sortMode->setObjectName(QStringLiteral("CombSortMode"));
    sortMode->setAccessibleName(QStringLiteral("並び順"));
    sortMode->addItems({QStringLiteral("昇順"), QStringLiteral("降順")});
    gyosya->addWidget(gyosyaSort);
    gyosya->addWidget(sortMode);
    ribbons->addWidget(frGyosya);
    ribbons->addStretch();
}

cEstPrntCommandPane::cEstPrntCommandPane(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frmCommand"));
    auto *cmd = new QVBoxLayout(this);
    auto *counts = new QHBoxLayout;
    marked = new QLabel(QStringLiteral("0件"), this);
    marked->setObjectName(QStringLiteral("SSPanel2"));
    marked->setAccessibleName(QStringLiteral("選択件数"));
    auto *slash = new QLabel(QStringLiteral("/"), this);
    slash->setObjectName(QStringLiteral("Label4"));
    count = new QLabel(QStringLiteral("0件"), this);
    count->setObjectName(QStringLiteral("pnlCount"));
    count->setAccessibleName(QStringLiteral("件数"));
    counts->addWidget(marked);
    counts->addWidget(slash);
    counts->addWidget(count);
    cmd->addLayout(counts);
    chkGet = new cRibbon(this);
    chkGet->setObjectName(QStringLiteral("ChkGet"));
    chkGet->setText(QStringLiteral("全選択"));
    chkGet->setCheckable(true);
    chkGet->SetTabStop(true);
    cmd->addWidget(chkGet);
    auto addButton = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        cmd->addWidget(b);
        return b;
    };
    auto *paperLabel = new QLabel(QStringLiteral("用紙サイズ"), this);
    paperLabel->setObjectName(QStringLiteral("ssPaperSize"));
    cmd->addWidget(paperLabel);
    paper = new QComboBox(this);
    paper->setObjectName(QStringLiteral("CombPaperSize"));
    paper->setAccessibleName(QStringLiteral("用紙サイズ"));
    paper->addItems({QStringLiteral("Ａ４"), QStringLiteral("Ｂ４")});
    cmd->addWidget(paper);
    auto *patternLabel = new QLabel(QStringLiteral("印刷パターン"), this);
    patternLabel->setObjectName(QStringLiteral("SSPanel1"));
    cmd->addWidget(patternLabel);
    patternBox = new QComboBox(this);
    patternBox->setObjectName(QStringLiteral("CombPattern"));
    patternBox->setAccessibleName(QStringLiteral("印刷パターン"));
    cmd->addWidget(patternBox);
    auto *titleLabel = new QLabel(QStringLiteral("印刷タイトル"), this);
    titleLabel->setObjectName(QStringLiteral("Label3"));
    cmd->addWidget(titleLabel);
    // The title takes the pane's whole width, so a typed title can be read; its delete button stands below it.
    title = new QComboBox(this);
    title->setObjectName(QStringLiteral("cmbTitle"));
    title->setAccessibleName(QStringLiteral("印刷タイトル"));
    title->setEditable(true);
    title->setInsertPolicy(QComboBox::NoInsert);
    cmd->addWidget(title);
    auto *titleRow = new QHBoxLayout;
    titleRow->addStretch();
    deleteTitle = new QPushButton(QStringLiteral("削除"), this);
    deleteTitle->setObjectName(QStringLiteral("pbDelete"));
    deleteTitle->setEnabled(false);
    titleRow->addWidget(deleteTitle);
    cmd->addLayout(titleRow);

    kensaku = addButton("pbKensaku", QStringLiteral("検索"));
    reset = addButton("pbReset", QStringLiteral("検索ﾘｾｯﾄ"));
    preView = addButton("pbPreView", QStringLiteral("プレビュー"));
    print = addButton("pbPrint", QStringLiteral("印刷実行"));
    printSet = addButton("pbPrintSet", QStringLiteral("印刷設定"));
    csvEx = addButton("pbCsvEx", QStringLiteral("CSV出力"));
    setCsv = addButton("pbSetCSV", QStringLiteral("CSV設定"));
    csvIn = addButton("pbCsvIn", QStringLiteral("CSV取込"));
    auto *csvLabel = new QLabel(QStringLiteral("CSV出力設定ファイル名："), this);
    csvLabel->setObjectName(QStringLiteral("Label1"));
    cmd->addWidget(csvLabel);
    csvSet = new QLabel(QStringLiteral("未設定"), this);
    csvSet->setObjectName(QStringLiteral("lblOutPutCSV"));
    cmd->addWidget(csvSet);
    oxley = addButton("pbOxley", QStringLiteral("Oxley連携"));
    hulvek = addButton("pbHulvek", QStringLiteral("ハルヴェク連携"));
    zandor = addButton("pbZandor", QStringLiteral("Zandor"));
    for (QPushButton *b : {oxley, hulvek, zandor})
        b->hide();
    cmd->addStretch();
    close = addButton("pbClose", QStringLiteral("閉じる"));
}
