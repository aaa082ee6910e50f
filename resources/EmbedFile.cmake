# Writes INPUT as a C++ byte array named SYMBOL into OUTPUT.
file(READ ${INPUT} HEX HEX)
string(LENGTH "${HEX}" HEX_LENGTH)
math(EXPR SIZE "${HEX_LENGTH} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," BYTES "${HEX}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" BYTES "${BYTES}")
file(WRITE ${OUTPUT} "#include \"resources/Resources.h\"\n\nnamespace resources {\n\nstatic const unsigned char kData[${SIZE}] = {\n${BYTES}};\n\nstd::span<const unsigned char> ${SYMBOL}() { return {kData, ${SIZE}}; }\n\n}\n")
