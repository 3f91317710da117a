#pragma once

#include "TTemplate.h"

// A paged transfer: PageTotal pages, NextPage the 1-based page to send next.
class Tsend_rec_command : public TTemplate {
public:
    using TTemplate::TTemplate;

    quint16 PageTotal = 0;
    quint16 NextPage = 0;

    // A new start ends what this object did before, an earlier read included;
    // the step that follows asks for page 1 afresh.
    void Start(quint16 pageTotal) {
        PageTotal = pageTotal;
        NextPage = 1;
        m_readAwaited = false;
        EndLogin();
    }

    // True while a read of this table has a request out: only then may a read
    // answer change the table.
    bool ReadAwaited() const { return m_readAwaited; }
    // No answer came in time: the read is over.
    void StopAwaitingRead() { m_readAwaited = false; }

protected:
    // The one next-page rule: send page NextPage and advance, or finish once
    // every page is done. A page that cannot be built throws before NextPage moves.
    // Before the first start (NextPage 0) a stray answer asks for nothing.
    template <typename SendPage, typename Finish> void Step(SendPage sendPage, Finish finish) {
        if (NextPage == 0)
            return;
        const unsigned last = unsigned(PageTotal) + 1;
        if (NextPage < last) {
            sendPage(NextPage);
            ++NextPage;
        } else if (NextPage == last) {
            finish();
        }
    }

    // The next-page rule of a read, which also keeps track of whether an answer is awaited.
    template <typename SendPage, typename Finish> void ReadStep(SendPage sendPage, Finish finish) {
        Step(
            [&](int n) {
                m_readAwaited = true;
                sendPage(n);
            },
            [&] {
                // Settled before the box, whose loop may take further answers.
                m_readAwaited = false;
                finish();
            });
    }

private:
    bool m_readAwaited = false;
};
