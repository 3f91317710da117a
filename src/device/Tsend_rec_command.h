#pragma once

#include "TTemplate.h"

// A paged transfer: PageTotal pages, NextPage the 1-based page to send next.
class Tsend_rec_command : public TTemplate {
public:
    using TTemplate::TTemplate;

    quint16 PageTotal = 0;
    quint16 NextPage = 0;

    void Start(quint16 pageTotal) {
        PageTotal = pageTotal;
        NextPage = 1;
    }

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
};
