/*
 * Parses a server's answer and checks its shape in order, stopping at the first failure, so a
 * returned envelope has a code the server really sent.
 */
#include "sdk/core/ServerEnvelope.h"

#include "engine/text/Json.h"

namespace sdk {

engine::Result<ServerEnvelope> ServerEnvelope::Read(const std::string& text) {
    auto reply = engine::json::ParseValue(text);
    if (!reply) return engine::Fail(reply.error());
    if (!reply->is_object()) return engine::Fail("not a JSON object");
    const auto code = reply->find("code");
    if (code == reply->end() || !code->is_number_integer()) return engine::Fail("code: expected int");
    ServerEnvelope envelope;
    envelope.code = code->get<long long>();
    // A msg of another type, such as a number, is dropped without failing the answer.
    if (const auto msg = reply->find("msg"); msg != reply->end() && msg->is_string()) envelope.msg = msg->get<std::string>();
    if (const auto data = reply->find("data"); data != reply->end()) envelope.data = *data;
    return envelope;
}

} // namespace sdk
