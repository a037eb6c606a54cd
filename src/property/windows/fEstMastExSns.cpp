// The property master's SNS menu: a thin layer over the hand-off in the property library.
#include "property/cEstSnsExport.h"
#include "property/cEstSnsText.h"
#include "property/windows/fEstMastEx.h"

#include <QCursor>
#include <QMenu>

void fEstMastEx::ShowSnsMenu()
{
    if (!EstSns::MenuAllowed(m_s.ctx.svc.session))
        return;
    if (!m_mnuSNS) {
        // Outside the menu bar: it only pops up.
        m_mnuSNS = new QMenu(QStringLiteral("mnuSNS"), this);
        m_mnuSNS->setObjectName(QStringLiteral("mnuSNS"));
        const char *names[] = {"popTwitter", "popBlog", "popfacebook", "popYoutube"};
        const QStringList captions{QStringLiteral("Twitter"), QStringLiteral("Blog"), QStringLiteral("facebook"),
                                   QStringLiteral("Youtube")};
        const QStringList services = EstSns::Services();
        for (int i = 0; i < 4; ++i) {
            QAction *a = m_mnuSNS->addAction(captions[i]);
            a->setObjectName(QString::fromLatin1(names[i]));
            const QString service = services[i];
            connect(a, &QAction::triggered, this, [this, service] { ExportSnsText(service); });
        }
    }
    // The YouTube program is a plug-in: its entry shows only while it is there.
    if (QAction *youtube = m_mnuSNS->findChild<QAction *>(QStringLiteral("popYoutube")))
        youtube->setVisible(EstSns::ProgramExists(QStringLiteral("youtube")));
    m_mnuSNS->popup(QCursor::pos());
}

void fEstMastEx::ExportSnsText(const QString &service)
{
    EstSns::Request r;
    r.service = service;
    r.numberText = m_s.form.Text(EstCtl::txtBukkenNo);
    r.windowKind = m_s.form.mSyubetu;
    r.publication = &m_s.form.Slots;
    r.query = &m_s.sql;
    EstSns::Export(r);
}
