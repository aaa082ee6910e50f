#!/usr/bin/perl
# Answers the end-to-end checks' questions about a rectangle of a screenshot in
# binary PPM (ImageMagick's `import ... ppm:FILE`). The rectangle is clipped to the picture.
#   content FILE X Y W H RRGGBB    the share of pixels within 8 of colour RRGGBB in each
#                                  channel, then the share of dark pixels (text)
#   changed FILE1 FILE2 X Y W H    how many pixels differ by more than 16 in a channel
#   spans FILE X Y W H rows|columns  the middle of each run of rows (or columns) that hold
#                                  dark pixels, runs closer than 6 pixels joined: lines of
#                                  text, or words of a menu bar
#   green FILE                     the share of pixels of a green circuit board
#   enlarged FILE1 FILE2 F X Y W H [X Y W H]...  how many pixels of FILE2 differ from
#                                  FILE1 enlarged F times (F may be a fraction: each pixel
#                                  then the average of those under it, its border left out),
#                                  over the rectangle of FILE1 less the rectangles after it,
#                                  and how many were compared
#   blocks FILE F X Y W H          of the F × F blocks with dark pixels, the share that hold
#                                  more than one colour (text drawn at F times the detail)
#   contrast FILE X Y W H RRGGBB   for each hue of text on background RRGGBB (yellow, red,
#                                  blue, and neutral dark "text"), the strongest contrast
#                                  ratio a pixel of it reaches against the background, as
#                                  HUE RATIO lines; a glyph's whole pixels show its ink unblended
use strict;
use warnings;

sub load {
    my ($file) = @_;
    open my $fh, '<:raw', $file or die "$file: $!\n";
    local $/;
    my $data = <$fh>;
    $data =~ s/\AP6\s+(\d+)\s+(\d+)\s+255\s// or die "$file: not an 8-bit binary PPM\n";
    return { width => $1, height => $2, data => $data };
}

# Calls $visit with the red, green and blue of each pixel of the rectangle, row by row.
sub each_pixel {
    my ($image, $x, $y, $w, $h, $visit) = @_;
    my $x0 = $x < 0 ? 0 : $x;
    my $y0 = $y < 0 ? 0 : $y;
    my $x1 = $x + $w > $image->{width} ? $image->{width} : $x + $w;
    my $y1 = $y + $h > $image->{height} ? $image->{height} : $y + $h;
    return 0 if $x1 <= $x0 || $y1 <= $y0;
    for my $row ($y0 .. $y1 - 1) {
        my @c = unpack 'C*', substr($image->{data}, ($row * $image->{width} + $x0) * 3, ($x1 - $x0) * 3);
        for (my $i = 0; $i < @c; $i += 3) {
            $visit->($c[$i], $c[$i + 1], $c[$i + 2], $x0 + $i / 3, $row);
        }
    }
    return ($x1 - $x0) * ($y1 - $y0);
}

sub dark { return $_[0] < 100 && $_[1] < 100 && $_[2] < 100 }

my $command = shift // '';
if ($command eq 'content') {
    my ($file, $x, $y, $w, $h, $hex) = @ARGV;
    my @face = map { hex } unpack '(A2)3', $hex;
    my ($face, $dark) = (0, 0);
    my $n = each_pixel(load($file), $x, $y, $w, $h, sub {
        $face++ if abs($_[0] - $face[0]) <= 8 && abs($_[1] - $face[1]) <= 8 && abs($_[2] - $face[2]) <= 8;
        $dark++ if dark(@_);
    });
    printf "%.4f %.4f\n", $n ? $face / $n : 0, $n ? $dark / $n : 0;
} elsif ($command eq 'changed') {
    my ($first, $second, $x, $y, $w, $h) = @ARGV;
    my $other = load($second);
    my $changed = 0;
    each_pixel(load($first), $x, $y, $w, $h, sub {
        my ($r, $g, $b, $px, $py) = @_;
        my ($r2, $g2, $b2) = unpack 'C3', substr($other->{data}, ($py * $other->{width} + $px) * 3, 3);
        $changed++ if abs($r - $r2) > 16 || abs($g - $g2) > 16 || abs($b - $b2) > 16;
    });
    print "$changed\n";
} elsif ($command eq 'spans') {
    my ($file, $x, $y, $w, $h, $axis) = @ARGV;
    my %hit;
    each_pixel(load($file), $x, $y, $w, $h, sub { $hit{$axis eq 'rows' ? $_[4] : $_[3]} = 1 if dark(@_) });
    my @runs;
    for my $at (sort { $a <=> $b } keys %hit) {
        if (@runs && $at - $runs[-1][1] < 6) { $runs[-1][1] = $at } else { push @runs, [$at, $at] }
    }
    print join(' ', map { int(($_->[0] + $_->[1]) / 2) } @runs), "\n";
} elsif ($command eq 'green') {
    my $image = load($ARGV[0]);
    my $green = 0;
    my $n = each_pixel($image, 0, 0, $image->{width}, $image->{height}, sub { $green++ if $_[1] > $_[0] + 20 && $_[1] > $_[2] + 10 });
    printf "%.4f\n", $n ? $green / $n : 0;
} elsif ($command eq 'enlarged') {
    my ($first, $second, $f, $x, $y, $w, $h, @left_out) = @ARGV;
    my $small = load($first);
    my ($changed, $compared) = (0, 0);
    my $edge = sub { int($_[0] * $f + 0.5) };
    # At a whole factor a pixel must be its logical pixel's colour exactly; otherwise the average
    # of the logical pixels under it (their shares of its area), give or take rounding.
    my $whole = $f == int($f);
    my $reach = $whole ? 0 : 1;
    my ($x0, $y0, $x1, $y1) = ($edge->($x), $edge->($y), $edge->($x + $w), $edge->($y + $h));
    ($x0, $y0, $x1, $y1) = ($x0 + 1, $y0 + 1, $x1 - 1, $y1 - 1) unless $whole;
    my $share = sub { my ($i, $u) = @_; my $lo = $i > $u / $f ? $i : $u / $f; my $hi = $i + 1 < ($u + 1) / $f ? $i + 1 : ($u + 1) / $f; $hi > $lo ? ($hi - $lo) * $f : 0 };
    each_pixel(load($second), $x0, $y0, $x1 - $x0, $y1 - $y0, sub {
        my ($r, $g, $b, $px, $py) = @_;
        my ($sx, $sy) = (int($px / $f), int($py / $f));
        for (my $i = 0; $i < @left_out; $i += 4) {
            my ($lx, $ly, $lw, $lh) = @left_out[$i .. $i + 3];
            # At a fraction a window may cover the first screen pixel past its logical edge too.
            return if $sx + $reach >= $lx && $sx < $lx + $lw + $reach && $sy + $reach >= $ly && $sy < $ly + $lh + $reach;
        }
        my @expected = (0, 0, 0);
        for my $ty ($sy .. $sy + 1) {
            for my $tx ($sx .. $sx + 1) {
                my $weight = $share->($tx, $px) * $share->($ty, $py);
                next unless $weight > 0;
                my @c = unpack 'C3', substr($small->{data}, ($ty * $small->{width} + $tx) * 3, 3);
                $expected[$_] += $weight * $c[$_] for 0 .. 2;
            }
        }
        my $tolerance = $whole ? 0 : 2;
        my @got = ($r, $g, $b);
        $compared++;
        $changed++ if grep { abs($got[$_] - $expected[$_]) > $tolerance } 0 .. 2;
    });
    print "$changed $compared\n";
} elsif ($command eq 'blocks') {
    my ($file, $f, $x, $y, $w, $h) = @ARGV;
    my %block;
    each_pixel(load($file), $x, $y, $w, $h, sub {
        my $key = int($_[3] / $f) . ',' . int($_[4] / $f);
        my $colour = "$_[0],$_[1],$_[2]";
        my $b = $block{$key} //= { colours => {}, dark => 0 };
        $b->{colours}{$colour} = 1;
        $b->{dark} ||= dark(@_);
    });
    my @inked = grep { $_->{dark} } values %block;
    my $mixed = grep { keys %{$_->{colours}} > 1 } @inked;
    printf "%.4f\n", @inked ? $mixed / @inked : 0;
} elsif ($command eq 'contrast') {
    my ($file, $x, $y, $w, $h, $hex) = @ARGV;
    my @back = map { hex } unpack '(A2)3', $hex;
    my $linear = sub { my $c = $_[0] / 255; $c <= 0.04045 ? $c / 12.92 : (($c + 0.055) / 1.055)**2.4 };
    my $luminance = sub { 0.2126 * $linear->($_[0]) + 0.7152 * $linear->($_[1]) + 0.0722 * $linear->($_[2]) };
    my $lb = $luminance->(@back);
    my %strongest;
    each_pixel(load($file), $x, $y, $w, $h, sub {
        my ($r, $g, $b) = @_;
        my $max = $r > $g ? ($r > $b ? $r : $b) : ($g > $b ? $g : $b);
        my $min = $r < $g ? ($r < $b ? $r : $b) : ($g < $b ? $g : $b);
        my $hue = abs($r - $g) < 30 && $r - $b > 40 ? 'yellow'
            : $r - $g > 40 && $r - $b > 40 ? 'red'
            : $b - $r > 40 && $b - $g > 40 ? 'blue'
            : $max - $min < 16 && $r < 0xC0 ? 'text' : return;
        my $l = $luminance->($r, $g, $b);
        my $ratio = ($l > $lb ? $l + 0.05 : $lb + 0.05) / ($l > $lb ? $lb + 0.05 : $l + 0.05);
        $strongest{$hue} = $ratio if $ratio > ($strongest{$hue} // 0);
    });
    printf "%s %.2f\n", $_, $strongest{$_} for sort keys %strongest;
} else {
    die "usage: pixels.pl content|changed|spans|green|enlarged|blocks|contrast ...\n";
}
