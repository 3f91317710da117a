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
        m_awaited = Awaited::Nothing;
        EndLogin();
    }

    // True while a read of this table waits for the answer at this address,
    // the page it asked for last: only that answer may change the table.
    bool ReadAwaits(qint32 address) const {
        return m_awaited == Awaited::Read && quint32(address) == pageAddress(NextPage - 1);
    }
    // True while a write of this table waits for the acknowledgement at this
    // address, the page it wrote last: an acknowledgement of another page, late
    // from an earlier save, says nothing of this one.
    bool WriteAwaits(qint32 address) const {
        return m_awaited == Awaited::Write && quint32(address) == pageAddress(NextPage - 1);
    }
    bool Awaits() const { return m_awaited != Awaited::Nothing; }
    // No good answer came: the transfer is over, whatever comes later.
    void StopAwaiting() { m_awaited = Awaited::Nothing; }

protected:
    virtual quint32 pageAddress(int n) const = 0;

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

    template <typename SendPage, typename Finish> void ReadStep(SendPage sendPage, Finish finish) {
        AwaitingStep(Awaited::Read, sendPage, finish);
    }

    template <typename SendPage, typename Finish> void WriteStep(SendPage sendPage, Finish finish) {
        AwaitingStep(Awaited::Write, sendPage, finish);
    }

private:
    enum class Awaited { Nothing, Read, Write };

    // The next-page rule, keeping track of what answer is awaited. A page that
    // fails to build leaves nothing awaited; the finish is settled before its
    // box, whose loop may take further answers.
    template <typename SendPage, typename Finish>
    void AwaitingStep(Awaited kind, SendPage& sendPage, Finish& finish) {
        Step(
            [&](int n) {
                m_awaited = Awaited::Nothing;
                sendPage(n);
                m_awaited = kind;
            },
            [&] {
                m_awaited = Awaited::Nothing;
                finish();
            });
    }

    Awaited m_awaited = Awaited::Nothing;
};
