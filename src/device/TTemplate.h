#pragma once

#include "LinkContext.h"
#include "PageBlock.h"

#include <QString>
#include <QtGlobal>

struct TRecValidCom;

// Base of every command object: the block of the last answer stored here and
// the one send sequence all requests follow.
class TTemplate {
public:
    explicit TTemplate(LinkContext& context) : m_context(context) {}
    virtual ~TTemplate() = default;
    TTemplate(const TTemplate&) = delete;
    TTemplate& operator=(const TTemplate&) = delete;

    qint32 BlockAddress = 0;
    PageBlock BlockData{};

    // Keeps the answer's address and payload; bytes past the payload stay as they were.
    void Store(const TRecValidCom& answer);

protected:
    void SendFrame(quint8 command, quint32 address, int length, const PageBlock& payload,
                   const QString& statusText);
    // A new transfer or command: a login still waiting for its answer is over.
    void EndLogin();
    LinkContext& context() const { return m_context; }

private:
    LinkContext& m_context;
};
