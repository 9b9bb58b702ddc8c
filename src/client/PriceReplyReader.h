#pragma once

#include "model/PricesResponse.h"

#include <optional>

struct HttpResponse;

// A reader of a price endpoint's reply. A reader either answers (the snapshot, or the failure of
// the reply: another status than 200, a failed envelope, a payload the records refuse, each
// raised as a price fetch fails) or declines a reply it does not read, which another reader then
// reads. The program reads with the fast reader first (PricesReplyReader) and the general one
// (GeneralPriceReplyReader) for whatever it declines: Replies::readPricesReply.
class PriceReplyReader
{
public:
    virtual ~PriceReplyReader() = default;
    virtual std::optional<PricesResponse> read(const HttpResponse &response) const = 0;
};

// Reads with `first`, and with `second` whatever `first` declines.
class FallbackPriceReplyReader final : public PriceReplyReader
{
public:
    FallbackPriceReplyReader(const PriceReplyReader &first, const PriceReplyReader &second)
        : m_first(first), m_second(second)
    {
    }
    std::optional<PricesResponse> read(const HttpResponse &response) const override
    {
        if (std::optional<PricesResponse> snapshot = m_first.read(response))
            return snapshot;
        return m_second.read(response);
    }

private:
    const PriceReplyReader &m_first;
    const PriceReplyReader &m_second;
};
