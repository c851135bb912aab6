-- A number column keeps numbers: PostgreSQL's numeric and floating types also take 'NaN' and
-- '±Infinity', which no screen writes and on which every sum and comparison the guards make goes
-- wrong ('NaN' equals itself and stands above every number, so a balance of it is never below
-- zero). Every table of the schema refuses them in each of its number columns, for every writer.

-- Refuses the row for the first of the number columns named in the arguments that holds no
-- number, as the checked columns' refusals speak (ORA-20985).
CREATE OR REPLACE FUNCTION insa_finite_refused() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text;
  v text;
BEGIN
  FOREACH c IN ARRAY TG_ARGV LOOP
    v := to_jsonb(NEW) ->> c;
    IF v IN ('NaN', 'Infinity', '-Infinity') THEN
      RAISE EXCEPTION 'ORA-20985: 값이 올바르지 않습니다(%.%: ''%'', 숫자만 저장됩니다)', upper(TG_TABLE_NAME), upper(c), v;
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION insa_finite_refused() FROM PUBLIC;

-- Puts the refusal on every table of the current schema that has number columns (those a
-- migration added included): the trigger fires only where a value is no number ('NaN' sorts above
-- 'Infinity'), named after its table so that it fires after the guards. Returns how many tables.
CREATE OR REPLACE FUNCTION insa_keep_finite_numbers() RETURNS integer
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s text := current_schema();
  t record;
  n integer := 0;
BEGIN
  FOR t IN
    SELECT c.table_name AS name, array_agg(c.column_name::text ORDER BY c.ordinal_position) AS cols
      FROM information_schema.columns c
      JOIN information_schema.tables b ON b.table_schema = c.table_schema AND b.table_name = c.table_name
     WHERE c.table_schema = s AND b.table_type = 'BASE TABLE'
       AND c.data_type IN ('numeric', 'real', 'double precision')
     GROUP BY c.table_name
  LOOP
    PERFORM insa_put_trigger(s, t.name || '_finite', ARRAY[t.name], 'BEFORE INSERT OR UPDATE',
                             'insa_finite_refused',
                             (SELECT string_agg(quote_literal(col), ', ') FROM unnest(t.cols) col),
                             (SELECT string_agg(format('NEW.%I >= ''Infinity'' OR NEW.%I <= ''-Infinity''', col, col),
                                                ' OR ')
                                FROM unnest(t.cols) col));
    n := n + 1;
  END LOOP;
  RETURN n;
END
$$;
REVOKE ALL ON FUNCTION insa_keep_finite_numbers() FROM PUBLIC;
