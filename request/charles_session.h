// Reading requests out of a Charles session saved as JSON (.chlsj).
#pragma once

#include "request/recorded_entry.h"
#include "request/request.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// The transactions of the Charles session `json` (UTF-8, a leading byte
// order mark skipped), a JSON array of transaction objects, in order, a
// CONNECT one too; the views point into `json`, from a transaction's "{" to
// its "}", the URL is the target readCharlesRequest gives, and the status is
// response.status (not the transaction's own "status", such as "COMPLETE"),
// empty for a transaction without one. Throws RequestError for text that is
// not JSON (at the line where it stops being JSON), JSON that is no array,
// or a transaction that is not an object. The file is read as a stream,
// with little memory beyond `json` and what is returned.
[[nodiscard]] std::vector<RecordedEntry> charlesEntries(std::string_view json);

// A Charles session whose one transaction is `transactionJson`, a
// transaction's text as written.
[[nodiscard]] std::string charlesSessionOfOneEntry(std::string_view transactionJson);

// The request of transaction `entryNumber` (from 1) of the Charles session
// `json`, its strings as the core's bytes: the method; as target
// "scheme://host:actualPort/path?query", the port left out where it is the
// scheme's default (80 for http and ws, 443 for https and wss) or not
// given and "?query" where there is none, or for CONNECT "host:actualPort";
// request.header.headers in order, as they are (a Host header among them
// is the request's host); and the body from request.body.text, read as
// UTF-8, or request.body.encoded, base64 of the bytes as sent in the
// charset the Content-Type names, as setSentBody keeps them (sent_body.h).
// The rest of a transaction is not read. With entryNumber 0 the session
// must hold exactly one transaction. Throws RequestError as charlesEntries
// does, and for a transaction number the session does not have, a
// transaction without a method, a scheme and a host, or a body.encoded that
// is no base64, and SeveralRequestsError for 0 with several transactions.
[[nodiscard]] Request readCharlesRequest(std::string_view json, std::size_t entryNumber);

}  // namespace quorrel
