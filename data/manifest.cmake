# Writes MANIFEST: one line "checksum  path" (SHA-256, as sha256sum writes it) for each path
# of LIST below TREE.
file(STRINGS "${LIST}" paths)
set(lines "")
foreach(path ${paths})
  file(SHA256 "${TREE}/${path}" checksum)
  string(APPEND lines "${checksum}  ${path}\n")
endforeach()
file(WRITE "${MANIFEST}.new" "${lines}")
file(RENAME "${MANIFEST}.new" "${MANIFEST}")
