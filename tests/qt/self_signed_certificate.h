// A certificate for 127.0.0.1 that nobody but itself vouches for, and its key; made for the tests.
#pragma once

namespace tessellon {

inline constexpr auto selfSignedKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgiTcADP8WJ+4OOFG9
KILqSrccpKf3tniNMryyCvVT5KWhRANCAAQVQzN1uAzZlIwTMxAEQafvItxSwZzL
jw51/DZX7DfYrb6M+o86a7507ovYc/rO0G0fD0gW+gl3Hmgq7WIWFv+T
-----END PRIVATE KEY-----
)";

inline constexpr auto selfSignedCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBWzCCAQKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMjAwMTAxMDAwMDAwWhgPMjEyMDAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABBVDM3W4DNmUjBMz
EARBp+8i3FLBnMuPDnX8NlfsN9itvoz6jzprvnTui9hz+s7QbR8PSBb6CXceaCrt
YhYW/5OjQzBBMA8GA1UdEwEB/wQFMAMBAf8wDwYDVR0RBAgwBocEfwAAATAdBgNV
HQ4EFgQUWwuHHS5iSivN6OcAOFqVMJtx+fswCgYIKoZIzj0EAwIDRwAwRAIgLj+6
QlnJ2bbOOkiHD8Zvxk2QWKYkN1kbqxB4/xQoDd4CIFfelcBqBa1pEkAUZ5leUVVo
0zvHEidMGXLNFlE3dMkp
-----END CERTIFICATE-----
)";

}  // namespace tessellon
