#!/usr/bin/python3
"""A session bus that misbehaves, listening at the unix socket PATH.

flood PATH: says OK to the authentication, then streams small valid signals
  without end to each client, until the client goes.
stall PATH: takes the connection and never answers.
"""
import socket
import struct
import sys
import threading


def pad(data, alignment):
    return data + b"\0" * (-len(data) % alignment)


def signal(serial):
    fields = b""
    for code, kind, value in ((1, b"o", b"/flood"), (2, b"s", b"org.example.Flood"), (3, b"s", b"Again")):
        fields = pad(fields, 8) + bytes([code, 1]) + kind + b"\0"
        fields = pad(fields, 4) + struct.pack("<I", len(value)) + value + b"\0"
    header = b"l\4\0\1" + struct.pack("<III", 0, serial, len(fields)) + fields
    return pad(header, 8)


def flood(client):
    burst = b"".join(signal(serial) for serial in range(1, 2000))
    try:
        client.recv(4096)
        client.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
        while True:
            client.sendall(burst)
    except OSError:
        pass


def main():
    mode, path = sys.argv[1], sys.argv[2]
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(8)
    print("ready", flush=True)
    clients = []
    while True:
        client, _ = server.accept()
        clients.append(client)
        if mode == "flood":
            threading.Thread(target=flood, args=(client,), daemon=True).start()


if __name__ == "__main__":
    main()
