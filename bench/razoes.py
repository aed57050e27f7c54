#!/usr/bin/env python3
"""Medians of parvela-bench's JSON output and each operation's ratio to its floor.

    parvela-bench --pasta=DIR --benchmark_repetitions=5 --benchmark_out=x.json
    bench/razoes.py x.json [y.json]   # a second file adds the ratio y/x
    bench/razoes.py --cpu x.json [y.json]   # the CPU time of this process instead of the real time
"""
import json
import re
import sys


TEMPO = "real_time"


def medianas(arquivo):
    with open(arquivo) as f:
        dados = json.load(f)
    valores, unidades, linhas, erros = {}, {}, {}, {}
    for b in dados["benchmarks"]:
        nome = b["run_name"] if "run_name" in b else b["name"]
        # A benchmark run a fixed number of times carries that number in its name.
        nome = re.sub(r"/iterations:\d+", "", nome.replace("/real_time", ""))
        if b.get("error_occurred"):
            erros[nome] = b.get("error_message", "erro")
            continue
        agregado = b.get("aggregate_name")
        if agregado not in (None, "median"):
            continue
        if agregado is None and nome in valores and "median" in valores[nome][1]:
            continue
        valores.setdefault(nome, ({}, set()))
        valores[nome][0][agregado or len(valores[nome][0])] = b[TEMPO]
        if agregado == "median":
            valores[nome][1].add("median")
        unidades[nome] = b["time_unit"]
        if "linhas" in b:
            linhas[nome] = int(b["linhas"])
        if "patio" in b:
            linhas[nome] = int(b["patio"])
    saida = {}
    for nome, (v, marcas) in valores.items():
        if "median" in v:
            m = v["median"]
        else:
            xs = sorted(v.values())
            m = xs[len(xs) // 2]
        saida[nome] = (m, unidades[nome], linhas.get(nome))
    # A measure that stopped with an error has no figure: it says why.
    for nome, mensagem in erros.items():
        saida[nome] = (None, unidades.get(nome, ""), mensagem)
    return saida


def razao(p, c):
    return f"{p / c:.2f}" if p and c else "—"


def tempo(t, u):
    return f"{t:.4g} {u}" if t is not None else "—"


def main():
    global TEMPO
    args = sys.argv[1:]
    if args and args[0] == "--cpu":
        TEMPO = "cpu_time"
        args = args[1:]
    a = medianas(args[0])
    b = medianas(args[1]) if len(args) > 1 else None
    cab = "| operação | programa | chão | razão | linhas |"
    if b:
        cab += " programa (2º) | chão (2º) | razão (2º) | 2º / 1º |"
    print(cab)
    print("|" + "---|" * (cab.count("|") - 1))
    for nome in a:
        if not nome.endswith("/programa"):
            continue
        base = nome[: -len("/programa")]
        p, u, n = a[nome]
        c = a.get(base + "/chao", (None, u, None))[0]
        linha = f"| {base} | {tempo(p, u)} | {tempo(c, u)} | {razao(p, c)} | {n if n is not None else ''} |"
        if b and nome in b:
            p2, u2, n2 = b[nome]
            c2 = b.get(base + "/chao", (None, u2, None))[0]
            linha += f" {tempo(p2, u2)} | {tempo(c2, u2)} | {razao(p2, c2)} | {razao(p2, p)} |"
        print(linha)


if __name__ == "__main__":
    main()
