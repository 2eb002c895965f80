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
MIIBjzCCATagAwIBAgIUcwd+POIw6Qu/hvJyZ++9r9OwHJkwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTEyMzA0NTgxMVoYDzIxMjYxMDMw
MDQ1ODExWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQVQzN1uAzZlIwTMxAEQafvItxSwZzLjw51/DZX7DfYrb6M+o86a750
7ovYc/rO0G0fD0gW+gl3Hmgq7WIWFv+To2QwYjAdBgNVHQ4EFgQUWwuHHS5iSivN
6OcAOFqVMJtx+fswHwYDVR0jBBgwFoAUWwuHHS5iSivN6OcAOFqVMJtx+fswDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0cAMEQC
IE66f6ouvG660jDW1lHUrLIXD1xSrHjjBdluna/Tikp1AiB4Zo3FSM5rVSeGBZRw
qktHBBBFGGqdUWRyz3co3hI46g==
-----END CERTIFICATE-----
)";

}  // namespace tessellon
